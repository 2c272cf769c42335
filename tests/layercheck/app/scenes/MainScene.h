/*
 * An empty struct in a header that gameplay/Upward.h includes.
 */
#pragma once
struct MainScene {};
