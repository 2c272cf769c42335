#pragma once

// Marks a field whose inspector shows a button. There is no property inspector in this engine, so the
// marker carries nothing and nothing reads it; it only keeps the name for scene code that uses it.
struct EditorButtonAttribute {};
