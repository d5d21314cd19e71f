#include "game/room/item.h"

bool Item::bCleaning = false;
float Item::TopBorder = 0.f;
float Item::LeftBorder = 0.f;
