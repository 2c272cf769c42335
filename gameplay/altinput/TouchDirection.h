#pragma once

// Which half of the screen a touch began on (none: a key or button that is neither arrow).
enum class TouchDirection { none = 0, left = 1, right = 2 };
