// Reaches up through a macro.
#define SHOP_HEADER "metagame/Shop.h"
#include SHOP_HEADER
