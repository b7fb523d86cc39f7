/*
 * Tells the two kinds of walking entity apart, pirate and player.
 */
#pragma once

enum tagEntityBaseType { ENTITY_PIRATE = 0, ENTITY_PLAYER = 1 };
