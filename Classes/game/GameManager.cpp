#include "GameManager.h"

float GameManager::FPS = 0.016666666f;
