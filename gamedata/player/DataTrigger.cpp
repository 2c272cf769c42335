/*
 * Maps exact path text to a list of listeners in the order added, so raising a path reaches only
 * listeners registered under that same text.
 */
#include "gamedata/player/DataTrigger.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Entry {
  int id;
  DataTrigger::Listener listener;
};

// Built on the first call, so registering during another file's static initialisation finds a
// ready map.
std::map<std::string, std::vector<Entry>, std::less<>>& Events() {
  static std::map<std::string, std::vector<Entry>, std::less<>> events;
  return events;
}

// One counter serves every path, so an id given with the wrong path matches nothing there.
int g_nextId = 1;

}  // namespace

int DataTrigger::RegisterValuachange(std::string_view path, Listener delegatValueChange) {
  auto& events = Events();
  auto it = events.find(path);
  if (it == events.end()) it = events.emplace(std::string(path), std::vector<Entry>{}).first;
  int id = g_nextId++;
  it->second.push_back(Entry{id, std::move(delegatValueChange)});
  return id;
}

void DataTrigger::UnRegisterValuachange(std::string_view path, int listenerId) {
  auto& events = Events();
  auto it = events.find(path);
  if (it == events.end()) return;
  auto& listeners = it->second;
  for (auto l = listeners.begin(); l != listeners.end(); ++l) {
    if (l->id == listenerId) {
      listeners.erase(l);
      return;
    }
  }
}

void DataTrigger::TriggerEventData(const std::any& data, std::string_view path) {
  auto& events = Events();
  auto it = events.find(path);
  if (it == events.end()) return;
  // A snapshot: a listener may change the list under us.
  std::vector<Entry> listeners = it->second;
  // A listener removed by an earlier one in this loop is still called this time, from the copy.
  for (const Entry& entry : listeners)
    if (entry.listener) entry.listener(data);
}
