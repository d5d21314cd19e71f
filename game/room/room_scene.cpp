/*
 * Builds one level and carries it through to its end. On the first frame it resets the counters,
 * then prepares the background, the tools and the items, with selectedRoom choosing the content
 * paths. The item records set the number of tasks, and their hint pictures are collected in
 * HintSprites, which the hint routines show and hide together with HintBg. TaskCompleted counts
 * the tasks and starts End at the last one, while OutOfTime offers a video or fails the level.
 * bPause holds play back until WaitStart has run and again once the level is decided.
 */
#include "game/room/room_scene.h"

#include "engine/anim/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/picture_field.h"
#include "engine/render/picture_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/audio/sound_manager.h"
#include "game/content/item_rules.h"
#include "game/content/items_data.h"
#include "game/content/room_backgrounds.h"
#include "game/room/cleaning_tool.h"
#include "game/room/haptics.h"
#include "game/room/item.h"
#include "game/room/item_names.h"
#include "game/room/particles_controller.h"
#include "game/room/tutorial.h"
#include "game/room/world_point.h"
#include "game/state/game_data.h"
#include "game/state/player_options.h"
#include "game/ui/menu_manager.h"

namespace {

constexpr float kStartPause = 2.f;  // seconds from the scene start until play begins
constexpr float kEndDelay = 1.f;    // seconds from the last task to the end pop-up

// Writes nothing when the text reference is empty, so a layout may lack the label.
void setText(const tn::ComponentRef<tn::Text>& text, const std::string& value) {
    if (tn::Text* t = text.get()) t->text = value;
}

}  // namespace

void RoomScene::describe(tn::ClassBuilder<RoomScene>& c) {
    c.field("PopUpCrossPromotion", &RoomScene::PopUpCrossPromotion)
        .field("PopUpPause", &RoomScene::PopUpPause)
        .field("PopUpLevelCompleted", &RoomScene::PopUpLevelCompleted)
        .field("PopUpLevelFailed", &RoomScene::PopUpLevelFailed)
        .field("PopUpWatchVideoForTime", &RoomScene::PopUpWatchVideoForTime)
        .field("PopUpVideoNotAvailable", &RoomScene::PopUpVideoNotAvailable)
        .field("PopUpWIN", &RoomScene::PopUpWIN)
        .field("PopUpSettings", &RoomScene::PopUpSettings)
        .field("menuManager", &RoomScene::menuManager)
        .field("SoundOn", &RoomScene::SoundOn)
        .field("SoundOff", &RoomScene::SoundOff)
        .field("BtnSoundIcon", &RoomScene::BtnSoundIcon)
        .field("BtnMenuBG", &RoomScene::BtnMenuBG)
        .field("animMoreOptionsMenu", &RoomScene::animMoreOptionsMenu)
        .field("BlockAll", &RoomScene::BlockAll)
        .field("HintBg", &RoomScene::HintBg)
        .field("LevelBg", &RoomScene::LevelBg)
        .field("animTasks", &RoomScene::animTasks)
        .field("txtAllTasks", &RoomScene::txtAllTasks)
        .field("txtCompletedTasks", &RoomScene::txtCompletedTasks)
        .field("txtHintsLeft", &RoomScene::txtHintsLeft)
        .field("imgHintsLeft", &RoomScene::imgHintsLeft)
        .field("imgHintsLeftOff", &RoomScene::imgHintsLeftOff)
        .field("hintsLeft", &RoomScene::hintsLeft)
        .field("btnHintsLeft", &RoomScene::btnHintsLeft)
        .field("psController", &RoomScene::psController);
    // Messages are delivered by these strings. The back-key entries for the settings and more-apps
    // pop-ups use them too, so a renamed handler must be changed in both places.
    c.message("TaskCompleted", &RoomScene::TaskCompleted)
        .message("OutOfTime", &RoomScene::OutOfTime)
        .message("FadeOutHint2", &RoomScene::FadeOutHint2)
        .message("ShowHint", &RoomScene::ShowHint)
        .message("btnWatchVideoTime", &RoomScene::btnWatchVideoTime)
        .message("btnTimeNoThanksClick", &RoomScene::btnTimeNoThanksClick)
        .message("btnClosePopUpVideoNotAvailable", &RoomScene::btnClosePopUpVideoNotAvailable)
        .message("FinishWatchingVideo", &RoomScene::FinishWatchingVideo)
        .message("FinishWatchingVideoError", &RoomScene::FinishWatchingVideoError)
        .message("btnPauseClick", &RoomScene::btnPauseClick)
        .message("btnResumeGameClick", &RoomScene::btnResumeGameClick)
        .message("btnMenuClick", &RoomScene::btnMenuClick)
        .message("btnMoreAppsClick", &RoomScene::btnMoreAppsClick)
        .message("btnCloseMoreAppsClick", &RoomScene::btnCloseMoreAppsClick)
        .message("btnHomeClick", &RoomScene::btnHomeClick)
        .message("btnReplayClick", &RoomScene::btnReplayClick)
        .message("btnNextLevelClick", &RoomScene::btnNextLevelClick)
        .message("btnSoundClick", &RoomScene::btnSoundClick)
        .message("ClickSound", &RoomScene::ClickSound)
        .message("btnSettingsClick", &RoomScene::btnSettingsClick)
        .message("btnCloseSettingsClick", &RoomScene::btnCloseSettingsClick)
        .message("ShowSoundButton", &RoomScene::ShowSoundButton);
    // These are the routines that startRoutine and stopRoutine refer to by name. SetBlockAll is
    // absent because it takes arguments: its callers create the routine and pass its name along.
    c.routine("WaitStart", &RoomScene::WaitStart)
        .routine("End", &RoomScene::End)
        .routine("FadeInHint", &RoomScene::FadeInHint)
        .routine("FadeOutHint", &RoomScene::FadeOutHint)
        .routine("TimeNoThanks", &RoomScene::TimeNoThanks)
        .routine("ErrorWatchVideoUnblock", &RoomScene::ErrorWatchVideoUnblock)
        .routine("CloseHintError", &RoomScene::CloseHintError)
        .routine("DelayErrorMessage", &RoomScene::DelayErrorMessage)
        .routine("DelayPause", &RoomScene::DelayPause)
        .routine("AutoHideMoreOptionsMenu", &RoomScene::AutoHideMoreOptionsMenu);
}

// For room 3, the folder "ImageBG" gives "ImageBG/Room3". Pictures, item anchors and hint anchors
// are found this way.
std::string RoomScene::roomPath(const char* folder) const {
    return std::string(folder) + "/Room" + std::to_string(selectedRoom);
}

// ------------------------------------------------------------------ creation and start

void RoomScene::onCreated() {
    // The flag is static and would outlive a level left in the middle of a task animation;
    // pauseAllowed would then keep refusing in the next one.
    bTaskAnim = false;
    fitRoomToScreen();
}

void RoomScene::onLateUpdate() {
    const tn::ScreenSize screen = world().screen();
    // Refits when the size differs from the one last fitted, as after a rotation or a window
    // resize.
    if (screen.width != fittedWidth || screen.height != fittedHeight) fitRoomToScreen();
}

void RoomScene::fitRoomToScreen() {
    const tn::ScreenSize screen = world().screen();
    fittedWidth = screen.width;
    fittedHeight = screen.height;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // The scale is 1 at 16:9 and changes by 0.07 per unit of aspect ratio. At 2400 by 1080 the
    // aspect is about 2.22, giving 1 + 0.07 * 0.44, or about 1.03; at 4:3 it is about 0.97.
    const float s = 1.f + 0.07f * (aspect - 16.f / 9.f);
    // Scales the picture's parent, so the room's anchors beside the picture grow with it. The hint
    // layer gets the same factor to stay in line with the level.
    if (tn::Image* bg = LevelBg.get())
        if (tn::SceneObject* parent = bg->object().parent()) parent->setLocalScale({s, s, s});
    if (tn::CanvasGroup* hint = HintBg.get()) hint->object().setLocalScale({s, s, s});
}

void RoomScene::onFirstFrame() {
    // Both flags are static, so a video request from the previous level must not carry over.
    GameData::bWatchVideoReady = false;
    GameData::bWatchVideoStart = false;
    // One finger at a time: a second one must not drag a second item or place one while a tool
    // is out.
    if (tn::InputSystem* input = world().system<tn::InputSystem>())
        input->setMultiTouchEnabled(false);
    showSoundIcon();
    bMoreOptionsMenu = false;
    GameData::Init();
    // A tutorial the player asked for runs once, as the developer switch runs it: with the
    // tutorial counted as due for this level.
    if (Tutorial::bOnRequest) GameData::TutorialShown = 0;
    // Cleared after use, so the next level does not run the tutorial again.
    Tutorial::bOnRequest = false;

    Tutorial* tutorial = object().get<Tutorial>();
    // The tutorial runs if it has not been shown yet or if the developer switch is on. bTutorial
    // is static and is therefore set in both branches.
    if (GameData::TutorialShown != 0 && !GameData::TestTutorial) {
        if (tutorial) tutorial->DestroyTut();
        Tutorial::bTutorial = false;
    } else {
        if (tutorial) tutorial->setEnabled(true);
        Tutorial::bTutorial = true;
    }

    // Path lookups find active objects only: the hint layer is shown while the level is built.
    if (tn::CanvasGroup* hint = HintBg.get()) hint->object().setActive(true);
    // createItem counts the cleaning tasks of each tool from here.
    ToolActionsLeft.fill(0);
    GameData::CurrentLevel = selectedRoom;
    // The counters are static. Both start at zero and CreateItems raises the total, so this has to
    // come before it.
    GameData::TotalTasks = 0;
    GameData::CompletedTasks = 0;
    // Play stays held for the two seconds of WaitStart, while the level is already visible.
    bPause = true;
    startRoutine("WaitStart");
    GameData::SetNewLevel();

    setText(txtCompletedTasks, "0");
    // A hint count outside the picture list leaves the badge's picture as it is.
    if (tn::Image* badge = imgHintsLeft.get())
        if (GameData::HintsLeft >= 0 && static_cast<size_t>(GameData::HintsLeft) < hintsLeft.size())
            badge->setPicture(hintsLeft[static_cast<size_t>(GameData::HintsLeft)]);

    // Comes before the items, since it activates this room's layers and the path lookups in
    // CreateItems find active objects alone.
    prepareBackground();

    // The anchors' children are placeholders of the layout; the items made below are not
    // touched (destruction happens at the end of the frame, counted before any item exists).
    for (tn::SceneObject* anchor : world().findAllWithTag("ANCHOR")) {
        const size_t count = anchor->childCount();
        for (size_t i = 0; i < count; ++i)
            anchor->child(i)->destroy();
    }
    // Tools come first: createItem compares a record's tool with the list that CreateTools fills.
    CreateTools();
    CreateItems();
}

void RoomScene::prepareBackground() {
    const std::string picturePath = roomPath("BGCompressed");
    std::string error;
    // A picture that fails to load is logged and the level is still built.
    const tn::PictureRef picture = tn::loadPicture(world(), picturePath, error);
    if (!picture) world().log().error(object().path() + ": RoomScene: " + error);

    // The hint layer has its own background child. It receives the same picture as the level, so
    // the hint looks like the room in its finished state.
    tn::SceneObject* hintLayer = HintBg ? &HintBg->object() : nullptr;
    tn::SceneObject* hintBg = hintLayer ? hintLayer->findChild("BG") : nullptr;
    if (tn::Image* image = hintBg ? hintBg->get<tn::Image>() : nullptr) {
        image->setPicture(picture);
        image->setEnabled(true);
    }
    if (tn::Image* level = LevelBg.get()) level->setPicture(picture);

    const std::string keep = "Room" + std::to_string(selectedRoom);
    // Keeps the children named after this room and "BG" and switches them on; the others, which
    // belong to other rooms, are destroyed. For room 3, "Room3" stays and "Room4" goes. The loop
    // runs from the back, so removing a child cannot shift those still to be visited.
    const auto keepOnlyThisRoom = [&keep](tn::SceneObject* parent) {
        if (!parent) return;
        for (size_t i = parent->childCount(); i-- > 0;) {
            tn::SceneObject* child = parent->child(i);
            if (child->name() != keep && child->name() != "BG")
                child->destroy();
            else
                child->setActive(true);
        }
    };
    keepOnlyThisRoom(hintLayer);
    keepOnlyThisRoom(LevelBg ? LevelBg->object().parent() : nullptr);

    // Rooms without an entry keep the position of the layout. Where there is one, both backgrounds
    // get the same offset; moving just one would put the hint out of line with the room.
    if (const std::optional<float> y = nest::RoomBackgroundOffset(selectedRoom)) {
        const tn::Vec2 offset{0.f, *y};
        if (tn::UiRect* rect = LevelBg ? LevelBg->object().get<tn::UiRect>() : nullptr)
            rect->setAnchorOffset(offset);
        if (tn::UiRect* rect = hintBg ? hintBg->get<tn::UiRect>() : nullptr)
            rect->setAnchorOffset(offset);
    }
}

tn::Routine RoomScene::WaitStart() {
    // The whole level is built in onFirstFrame, so this pause covers no loading; it delays the
    // moment play begins.
    co_await tn::seconds(kStartPause);
    bPause = false;
}

// ------------------------------------------------------------------ tools and items

void RoomScene::CreateTools() {
    // The place of a tool in this list matters: index 0 stands for tool number 1, and createItem
    // relies on that.
    tools = CleaningTool::ReturnRoomTools(selectedRoom);
    for (size_t i = 0; i < nest::kToolBar.size(); ++i) {
        const nest::ToolSlot& slot = nest::kToolBar[i];
        tn::SceneObject* bay = world().findByName(slot.bay);
        // A missing bay costs just its own tool; the loop goes on with the remaining slots.
        if (!bay) {
            world().log().error(object().path() + ": RoomScene: no tool bay '" + slot.bay + "'");
            continue;
        }
        // Made inside its bay, where the tool's start puts it at the bay's centre; a fresh
        // template instance has no world position of its own worth keeping.
        tn::SceneObject* tool = world().instantiate(slot.templatePath, bay);
        if (!tool) continue;  // the template's errors are in the log
        tool->setLocalScale({1.f, 1.f, 1.f});
        // Tool numbers start at 1, so the slot at index 2 becomes tool 3. createItem numbers the
        // layers of the items to be cleaned in the same way, which ties a tool to its items.
        if (CleaningTool* ct = tool->get<CleaningTool>())
            ct->ToolNo = static_cast<int32_t>(i + 1);
        else
            world().log().error(std::string(slot.templatePath) + ": no CleaningTool");
    }
}

void RoomScene::CreateItems() {
    // References left from an earlier build must not mix with the hint pictures made below.
    HintSprites.clear();
    // The borders are shared by the items as static values, so they are set before the first item
    // is made. Without the marker object the earlier values stay.
    if (tn::SceneObject* border = world().find("TopLeftBorder")) {
        Item::TopBorder = border->position().y;
        Item::LeftBorder = border->position().x;
    }
    // Must run before ActiveRoom is read in the loop below.
    ItemsData::Init(selectedRoom);
    // Both folders are looked up once for the whole room. If one is not found, anchorIn falls back
    // to a lookup by full path.
    const AnchorFolders folders{world().find(roomPath("ImageBG")),
                                world().find(roomPath("HelpImageBG"))};
    for (const RoomTable::Entry& entry : *ItemsData::ActiveRoom) {
        ++GameData::TotalTasks;
        createItem(entry.key, entry.data, folders);
    }
    // Comes after the last item, because the hint anchors are found while their layer is active.
    // It also turns the new hint sprites transparent, ready for FadeInHint.
    FadeOutHint2();
    setText(txtAllTasks, std::to_string(GameData::TotalTasks));
    setText(txtCompletedTasks, "0");
}

// Searches the folder's direct children first and takes the first active one with that name.
// Failing that, it looks up the full path, such as "ImageBG/Room3/" plus the name, and returns
// null if that finds nothing either.
tn::SceneObject* RoomScene::anchorIn(tn::SceneObject* folder, const std::string& folderPath,
                                     std::string_view name) const {
    for (size_t i = 0; folder && i < folder->childCount(); ++i) {
        tn::SceneObject* child = folder->child(i);
        if (child->name() == name && child->activeInScene()) return child;
    }
    return world().find(folderPath + "/" + std::string(name));
}

// Returns false when the start anchor, the template or its Item is missing, as there is then
// nothing to play with. A missing end anchor or hint anchor is logged, but the item stays and the
// result is true.
bool RoomScene::createItem(const std::string& key, const ItemData& record,
                           const AnchorFolders& folders) {
    const std::string name = nest::rules::templateOf(key);
    world().log().info(name);
    const std::string room = roomPath("ImageBG");
    const std::string templatePath = "Items/Room" + std::to_string(selectedRoom) + "/" + name;
    // Returns false so that the checks which give up can pass it straight on; the end-anchor
    // checks ignore the result and carry on.
    const auto contentError = [&](const std::string& what) {
        world().log().error("Room " + std::to_string(selectedRoom) + ", item '" + key +
                            "': " + what);
        return false;
    };

    // A record can list several start anchors and one is drawn at random, so the item may begin
    // elsewhere when the level is played again. With three names, the drawn index is 0, 1 or 2.
    const std::vector<std::string> starts =
        nest::rules::splitKeepingEmpty(record.START_POS_ANCHORS);
    const auto drawn =
        static_cast<size_t>(world().random().range(0, static_cast<int32_t>(starts.size())));
    tn::SceneObject* anchor = anchorIn(folders.items, room, starts[drawn]);
    if (!anchor) return contentError("no start anchor '" + room + "/" + starts[drawn] + "'");
    tn::SceneObject* obj = world().instantiate(templatePath);
    if (!obj) return contentError("no template '" + templatePath + "'");
    Item* item = obj->get<Item>();
    // The instance already stands in the scene, so it has to be removed before giving up.
    if (!item) {
        obj->destroy();
        return contentError("the template '" + templatePath + "' has no Item");
    }

    // The parent comes first, then the anchor's scale, then the item's local values: these are
    // relative to the anchor, and with its scale at 1 the record's scale takes effect unchanged.
    obj->setParent(anchor, true);
    anchor->setLocalScale({1.f, 1.f, 1.f});
    obj->setLocalPosition({0.f, 0.f, 0.f});
    obj->setLocalScale({record.SCALE.x, record.SCALE.y, 1.f});
    obj->rotate(static_cast<float>(record.START_ROT));

    item->itemActionType = record.ACTION;
    item->startRotation = static_cast<float>(record.START_ROT);
    // createHintImage turns its picture by the same function, so the hint shows the angle the item
    // has to reach.
    item->endRotation = nest::rules::endAngleOf(record);
    item->endScaleFactor = record.END_SCALE_FACTOR;
    // createHintImage reads this name back to find the template for the hint, so it must be set
    // before that call.
    obj->setName(name);
    item->itemHolder = record.ITEM_HOLDER;
    item->destroyWithItemHolder = record.DESTROY_WITH_I_H;
    item->DepnedentItemsList = record.ITEMS_LIST;
    // A world position, and therefore read after the item has been placed on its anchor.
    item->StartPosition = obj->position();

    // Other actions have no target place and leave EndPosition empty.
    if (nest::rules::takesAnEndAnchor(record.ACTION)) {
        item->EndPosition = anchorIn(folders.items, room, record.END_POS_ANCHOR);
        if (!item->EndPosition)
            contentError("no end anchor '" + room + "/" + record.END_POS_ANCHOR + "'");
        if (!record.END_POS_ANCHOR2.empty()) {
            for (const std::string& alt : nest::SplitNonEmpty(record.END_POS_ANCHOR2)) {
                tn::SceneObject* a = anchorIn(folders.items, room, alt);
                if (!a) contentError("no end anchor '" + room + "/" + alt + "'");
                // An anchor that was not found is still added, as an empty reference, so the
                // entries keep the order of the record's list.
                item->alternativeEndPositions.emplace_back(a);
            }
        }
        item->alternativePrefabsName = record.PREFAB2;
    }

    // An item to be cleaned moves to the physics layer of its tool, and that tool's count of
    // remaining actions goes up. If the record's tool is at index 1, the item gets the layer of
    // tool 2 and ToolActionsLeft[1] rises by one.
    if (record.ACTION == ItemActionType::clean) {
        for (size_t i = 0; i < tools.size(); ++i) {
            if (tools[i] != record.TOOL) continue;
            obj->setLayer(
                tn::PhysicsLayers::of(world()).index(nest::ToolLayer(static_cast<int32_t>(i + 1))));
            ++ToolActionsLeft[i];
        }
        // Moves the anchor, and the item with it, by 0.1 along z. StartPosition was read above and
        // keeps the depth from before the shift.
        anchor->setPosition(anchor->position() + tn::Vec3{0.f, 0.f, 0.1f});
    }

    // Has to come last: the hint is placed by the item's name, parent and EndPosition, which are
    // set above.
    if (nest::rules::getsAHintImage(record)) createHintImage(*obj, record, folders);
    return true;
}

// Makes a second copy of the item as a still picture on the hint layer, at the place, size and
// angle of the finished task.
void RoomScene::createHintImage(tn::SceneObject& itemObject, const ItemData& record,
                                const AnchorFolders& folders) {
    const Item* item = itemObject.get<Item>();
    const std::string hintName = nest::TidyName(itemObject.name());
    const std::string templatePath = "Items/Room" + std::to_string(selectedRoom) + "/" + hintName;
    // An item that is rotated stays where it is, so its own anchor marks the place; for the others
    // it is the end anchor.
    const tn::SceneObject* place = record.ACTION == ItemActionType::rotate
                                       ? itemObject.parent()
                                       : (item ? item->EndPosition.get() : nullptr);
    if (!place) return;  // the missing end anchor is already in the log
    const std::string parentPath = roomPath("HelpImageBG") + "/" + place->name();
    // The hint folder mirrors the item folder: an anchor must have the same name in both, or the
    // hint has nowhere to go.
    tn::SceneObject* parent = anchorIn(folders.hints, roomPath("HelpImageBG"), place->name());
    if (!parent) {
        world().log().error("Room " + std::to_string(selectedRoom) + ": no hint anchor '" +
                            parentPath + "'");
        return;
    }
    tn::SceneObject* hint = world().instantiate(templatePath);
    if (!hint) return;
    hint->setName("HLP_" + hintName);
    hint->setParent(parent, true);
    parent->setLocalScale({1.f, 1.f, 1.f});
    hint->setLocalPosition({0.f, 0.f, 0.f});
    // The size at the end of the task: a record scale of 0.8 with an end factor of 1.5 gives 1.2.
    hint->setLocalScale(tn::Vec3{record.SCALE.x, record.SCALE.y, 1.f} * record.END_SCALE_FACTOR);
    hint->rotate(nest::rules::endAngleOf(record));
    if (tn::SpriteRenderer* r = hint->get<tn::SpriteRenderer>()) {
        // Puts the picture on the hint's own sorting layer and adds it to the list through which
        // setHintAlpha reaches it.
        r->setSortingLayer("HINT");
        HintSprites.emplace_back(r);
    }
    // This item has a further sprite on its first child. The code above handles the root's sprite
    // alone, so the child would otherwise stay on its old sorting layer and ignore the hint's
    // alpha.
    if (hint->name() == "HLP_Chandelier" && hint->childCount() > 0 &&
        hint->child(0)->name() == "Chandelier") {
        world().log().info("SP SL");
        if (auto* r = hint->child(0)->get<tn::SpriteRenderer>()) {
            r->setSortingLayer("HINT");
            HintSprites.emplace_back(r);
        }
    }
    // The copy comes from a playable template, so its collider and Item are switched off; it must
    // not be picked up or act as a second item.
    if (auto* c = hint->get<tn::Collider2D>()) c->setEnabled(false);
    if (auto* i = hint->get<Item>()) i->setEnabled(false);
}

// Hides the hint in one step, without the waits of FadeOutHint.
void RoomScene::FadeOutHint2() {
    setHintAlpha(0.f);
    if (tn::CanvasGroup* hint = HintBg.get()) hint->object().setActive(false);
}

void RoomScene::setHintAlpha(float alpha) {
    // The sprites and the canvas group are set separately and must get the same alpha, or the
    // items and the background of the hint would not appear together. A sprite's colour is reset
    // to white at the same time.
    for (const auto& ref : HintSprites)
        if (tn::SpriteRenderer* r = ref.get()) r->color = {1.f, 1.f, 1.f, alpha};
    if (tn::CanvasGroup* hint = HintBg.get()) hint->alpha = alpha;
}

// ------------------------------------------------------------------ tasks and the level's end

void RoomScene::TaskCompleted(tn::Vec3 itemPos) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_TaskCompleted();
    nest::Haptics::TaskDone(world());
    // The particles fly from the item to the task counter, whose place is first converted to a
    // point in the room. Without a counter there is no target and no effect.
    if (ParticlesController* ps = psController.get())
        if (tn::Animator* counter = animTasks.get())
            ps->ShootPS(itemPos, nest::RoomWorldPoint(counter->object()));
    // Read before the count goes up. With five tasks, the step from 4 to 5 finds the level open
    // and starts End. A further message finds it closed, and the count of 6 is set back to 5.
    const bool wasOpen = GameData::CompletedTasks < GameData::TotalTasks;
    ++GameData::CompletedTasks;
    if (GameData::CompletedTasks < GameData::TotalTasks) {
        if (tn::Animator* counter = animTasks.get()) counter->setTrigger("tTaskCompleted");
    } else {
        GameData::CompletedTasks = GameData::TotalTasks;
        bPause = true;
        // The last task's bigger pulse wobbles the counter; with reduced motion it only pulses.
        if (tn::Animator* counter = animTasks.get())
            counter->setTrigger(nest::PlayerOptions::On(nest::PlayerOption::ReducedMotion)
                                    ? "tTaskCompleted"
                                    : "tAllTasksCompleted");
        // Once per level: a second end would open the end pop-up again over itself.
        if (wasOpen) startRoutine("End");
    }
    // Written after the count has been limited, so the label cannot exceed the total.
    setText(txtCompletedTasks, std::to_string(GameData::CompletedTasks));
}

tn::Routine RoomScene::End() {
    // The clock stops before the delay; otherwise time could run out during that second, after the
    // level has been won.
    world().sendMessage(object(), "StopTimer");
    co_await tn::seconds(kEndDelay);
    MenuManager* menus = menuManager.get();
    // The last room has no successor: it shows the final win pop-up and unlocks nothing.
    if (GameData::CurrentLevel < nest::kRoomCount) {
        if (menus) menus->ShowPopUpMenu(PopUpLevelCompleted.get());
        // Read before UnlockLevel so that the two values can be compared. If LastLevel does not
        // rise, as on replaying a room whose successor is already open, the note leaves out the
        // news.
        const int32_t openBefore = GameData::LastLevel;
        GameData::UnlockLevel();
        showNextRoomNote(GameData::LastLevel > openBefore);
    } else if (menus) {
        menus->ShowPopUpMenu(PopUpWIN.get());
    }
}

void RoomScene::showNextRoomNote(bool roomOpened) {
    // Two wordings of the pop-up's message, side by side in the content: with the news of the
    // opened room, and without it for a win that opened nothing new.
    static constexpr const char* kBox = "AnimationHolder/Body/ContentHolder/TextBG/";
    tn::SceneObject* popUp = PopUpLevelCompleted.get();
    tn::SceneObject* opened = popUp ? popUp->findChild(std::string(kBox) + "TextMessage") : nullptr;
    tn::SceneObject* nothingNew =
        popUp ? popUp->findChild(std::string(kBox) + "TextMessageEveryRoomOpen") : nullptr;
    // Both texts are required. If one is missing, neither is changed and the error names the two
    // expected paths.
    if (!opened || !nothingNew) {
        world().log().error(object().path() + ": RoomScene: the level-completed pop-up has no '" +
                            kBox + "TextMessage' and '" + kBox + "TextMessageEveryRoomOpen'");
        return;
    }
    // The two calls take opposite values, so exactly one wording is visible.
    opened->setActive(roomOpened);
    nothingNew->setActive(!roomOpened);
}

void RoomScene::OutOfTime() {
    // Holds play under whichever pop-up follows.
    bPause = true;
    MenuManager* menus = menuManager.get();
    // The offer needs a video that is ready and is made while the counter is still 0.
    if (GameData::bWatchVideoReady && videoBonusTime == 0) {
        if (menus) menus->ShowPopUpMenu(PopUpWatchVideoForTime.get());
        // Counted when the offer is shown, not when the video is watched, so a refused offer is
        // not repeated: the next time-out goes to the level-failed pop-up.
        ++videoBonusTime;
    } else if (menus) {
        menus->ShowPopUpMenu(PopUpLevelFailed.get());
    }
}
