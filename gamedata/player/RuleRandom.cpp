/*
 * Forwards both kinds of draw to the engine's shared generator, unchanged.
 */
#include "gamedata/player/RuleRandom.h"

#include "engine/random/Random.h"

float RuleRandom::Value() { return engine::Random::Shared().Value(); }

int RuleRandom::Range(int min, int maxExclusive) { return engine::Random::Shared().Range(min, maxExclusive); }
