#pragma once
#include <any>
#include <functional>
#include <string_view>

// Change events of the player document, by path. DataModel raises one for every prefix of an updated
// path; the argument holds a `const T*` to the live value in the document (T the value's own type,
// e.g. `const PlayerInventory*` for "playerInventory", `const int*` for "playerInventory/gold"), valid
// only during the call. Main thread only.
class DataTrigger {
 public:
  using Listener = std::function<void(const std::any& data)>;

  // Adds a listener to the path's event (created on first use); returns its id for UnRegisterValuachange.
  static int RegisterValuachange(std::string_view path, Listener delegatValueChange);
  // Removes the listener with this id from the path's event; nothing when either is unknown.
  static void UnRegisterValuachange(std::string_view path, int listenerId);
  // Calls the path's listeners, in the order added, with data; nothing when the path has no event.
  // Listeners may register or unregister others; those take effect from the next event.
  static void TriggerEventData(const std::any& data, std::string_view path);
};
