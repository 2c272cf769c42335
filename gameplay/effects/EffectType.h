#pragma once

// The particle effects of EffectManager, by their index in its list.
enum class EffectType { TestFX = 0 };
