/*
 * Passes the arguments, without the program name, to the launcher and returns its result.
 */
#include "DesktopLauncher.h"

int main(int argc, char** argv) {
    return DesktopLauncher::run(std::vector<std::string>(argv + 1, argv + argc));
}
