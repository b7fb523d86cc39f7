#include "OneFrameInfo.h"
