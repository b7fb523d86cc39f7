/*
 * Tells the two states of a cell apart, open and closed.
 */
#pragma once

enum tagBaseCellType { CELL_OPEN = 0, CELL_CLOSE = 1 };
