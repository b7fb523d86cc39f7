#include "UpdateObjectBase.h"

void UpdateObjectBase::update(float) {}
