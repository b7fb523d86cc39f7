#include "base/Settings.h"

Settings& Settings::current() {
    static Settings settings;
    return settings;
}
