/*
 * Names the kinds of active object; arrow is the only one.
 */
#pragma once

enum tagActiveObject { ACTIVE_OBJECT_ARROW = 0 };
