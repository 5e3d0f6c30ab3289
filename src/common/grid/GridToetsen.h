#pragma once
// The grid's key codes live in the platform layer (platform/GridToetsen.h), where the shell's
// key preview reads them too; this header keeps the screens' includes working.
#include "platform/GridToetsen.h"
