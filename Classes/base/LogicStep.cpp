/*
 * Sets the step length the game starts with, normal speed.
 */
#include "base/LogicStep.h"

float LogicStep::current = LogicStep::kNormal;
