/*
 * An empty struct; several headers and sources under gameplay include it.
 */
#pragma once
struct Shop {};
