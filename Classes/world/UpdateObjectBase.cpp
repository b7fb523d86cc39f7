/*
 * Leaves the owner unchanged, the default for behaviours without their own update().
 */
#include "world/UpdateObjectBase.h"

void UpdateObjectBase::update(float) {}
