/*
 * An empty struct that Board.hpp and Upward.h under gameplay include.
 */
#pragma once
struct Below {};
