#include "NullAudioBackend.h"
