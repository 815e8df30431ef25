#include "echogram/EchogramColorPalettes.h"

EchogramColorPalettes::EchogramColorPalettes() = default;
