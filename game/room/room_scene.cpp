#include "game/room/room_scene.h"

bool RoomScene::bPause = true;
bool RoomScene::bTaskAnim = false;
bool RoomScene::bMoreOptionsMenu = false;
int32_t RoomScene::selectedRoom = 1;
std::array<int32_t, 3> RoomScene::ToolActionsLeft = {0, 0, 0};
