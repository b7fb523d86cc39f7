#include "graphics/OneFrameInfo.h"
