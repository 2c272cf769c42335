#pragma once

// The key of a two-field search: pass one to GetRecordByKeySearch of a table whose comparer is a
// ConfigCompare2Key<T, T1, T2> with the same T1 and T2.
template <class T1, class T2>
struct MakeCompare2keyObject {
  T1 key_1{};
  T2 key_2{};
};
