#pragma once

#include "low/Other.h"
#include "outside/Anything.h"
#include <vector>
