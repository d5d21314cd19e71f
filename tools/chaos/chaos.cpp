#include "tools/chaos/chaos.h"

#include <algorithm>
#include <random>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "engine/core/object_ref.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/content/room_count.h"
#include "game/room/cleaning_tool.h"
#include "game/room/item.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/ui/menu_manager.h"
#include "tools/autoplay/hand.h"
#include "tools/autoplay/room_player.h"
#include "tools/autoplay/task_witness.h"

namespace tn::chaos {

namespace {

// A hurried player: short taps, quick fingers, no pause before a gesture.
constexpr autoplay::Pace kCarelessPace{0.f, 2500.f, 0.05f};
// Events between two progress lines.
constexpr int64_t kProgressEvery = 10000;
constexpr size_t kTouchTries = 4;  // things tried before a tap lands on a random point

enum class Kind { TapButton, TapPoint, DragThing, DragPoint, TidyMove, Back, Wait };

// How often each kind of event comes, out of the sum. Buttons and the bot's own moves are
// frequent, so that the run gets through pop-ups and wins rooms instead of only poking at them.
constexpr std::pair<Kind, int> kMix[] = {
    {Kind::TapButton, 30}, {Kind::TapPoint, 10}, {Kind::DragThing, 15}, {Kind::DragPoint, 5},
    {Kind::TidyMove, 31},  {Kind::Back, 5},      {Kind::Wait, 4},
};

constexpr int kPlayBoost = 40;
constexpr int kRooms = nest::kRoomCount;
// A game in which nothing the player does changes what can be played (the scene, the pop-up
// open, the buttons that can be touched, the tasks done) for this long is stuck. Healthy runs
// change one of these every few seconds: a pop-up's buttons close it, the bot's moves do tasks.
constexpr double kStuckSeconds = 120.0;
constexpr int64_t kStuckEvents = 200;  // and at least this many events tried it
// One seed in this many plays the game's own progression (rooms open as they are won); the
// others keep every room open, so runs enter the last rooms as often as the first.
constexpr uint32_t kOwnProgressionEvery = 4;
constexpr float kArrowPause = 0.5f;  // the map's arrows step once in 0.4 s at most

// What the player can see change through input, as one number: any change of it shows that
// the game still answers.
uint64_t playableState(World& w) {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&](std::string_view text) {
        for (const char c : text)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        h = (h ^ 0xFF) * 1099511628211ull;
    };
    mix(w.sceneName());
    mix(MenuManager::activeMenu);
    mix(std::to_string(GameData::CompletedTasks));
    mix(std::to_string(Tutorial::TutorialPhase));  // a lesson shown again is seen
    mix(RoomScene::bMoreOptionsMenu ? "more options" : "");
    mix(RoomScene::bPause ? "paused" : "");
    for (const Button* b : w.findComponents<Button>())
        if (b->interactable && b->enabled() && b->object().activeInScene()) mix(b->object().path());
    return h;
}

class Run {
public:
    Run(HeadlessBackend& backend, const ChaosOptions& options)
        : options_(options), random_(options.seed), hand_(backend, kCarelessPace) {
        // Checks inside long gestures and waits too, so a fault is caught at the frame where it
        // shows and not at the end of the event.
        hand_.everyFrame = [this] { check(); };
    }

    ChaosResult play();

private:
    World& world() { return hand_.world(); }
    void say(const std::string& line) {
        if (options_.output) options_.output(line);
    }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
    Vec2 randomPoint() {
        const Vec2 size = hand_.screenSize();
        return {between(1.f, size.x - 1.f), between(1.f, size.y - 1.f)};
    }
    Kind pickKind();
    // One event; `what` says what it was, for the failure report.
    void send(Kind kind, std::string& what);
    void tapButton(std::string& what);
    void tapPoint(std::string& what);
    void dragThing(std::string& what);
    void dragPoint(std::string& what);
    void tidyMove(std::string& what);
    // The gesture the tutorial's lesson waits for; false when none is due or it is out of reach.
    bool lessonMove(std::string& what);
    bool pickRoom(std::string& what);
    void check();
    // After each event: whether the game still answers the player.
    void checkAnswering();
    void fail(const std::string& why);

    const ChaosOptions& options_;
    std::mt19937 random_;
    autoplay::Hand hand_;
    ChaosResult result_;
    std::string lastEvent_ = "the start of the game";
    const SceneObject* camera_ = nullptr;  // the scene's main camera object, to see a new scene
    autoplay::TaskWitness* witness_ = nullptr;
    size_t faultsSeen_ = 0;
    size_t logSeen_ = 0;
    bool levelWon_ = false;
    std::string roomsSeen_;  // "1,3,2"
    int mapTarget_ = 0;      // the room the run heads for on the map; 0: none yet
    bool allRoomsOpen_ = false;
    // The playable state, the event that last changed it and the game time it did.
    uint64_t answer_ = 0;
    int64_t answerEvent_ = 0;
    double answerTime_ = 0;
    std::string answerWhat_ = "the start of the game";
};

void Run::fail(const std::string& why) {
    // The first failure is kept, as later ones may just follow from it.
    if (!result_.failure.empty()) return;
    // The number and the text belong to the last completed event. A fault that shows during event
    // 7 is reported as after event 6; one found by the check that follows event 7 names event 7.
    result_.failedEvent = result_.events;
    result_.failure = why + " (after event " + std::to_string(result_.events) + ": " + lastEvent_ +
                      ", in the scene \"" + world().sceneName() + "\")";
}

// Runs after every frame and every event: the level's counters, the witness, the log.
void Run::check() {
    World& w = world();
    // A player who has opened every room (the map's "start again" closes them for a frame).
    if (allRoomsOpen_) GameData::LastLevel = kRooms;
    if (const SceneObject* camera = w.mainCameraObject(); camera != camera_) {
        camera_ = camera;
        witness_ = nullptr;
        faultsSeen_ = 0;
        if (camera && result_.scenesSeen.find("\"" + w.sceneName() + "\"") == std::string::npos)
            result_.scenesSeen +=
                (result_.scenesSeen.empty() ? "\"" : ", \"") + w.sceneName() + "\"";
        if (camera && w.sceneName() == "Room") {
            mapTarget_ = 0;
            witness_ = autoplay::TaskWitness::attach(w);
            ++result_.roomsEntered;
            const std::string room = std::to_string(RoomScene::selectedRoom);
            if (("," + roomsSeen_ + ",").find("," + room + ",") == std::string::npos) {
                roomsSeen_ += (roomsSeen_.empty() ? "" : ",") + room;
                result_.roomsSeen += (result_.roomsSeen.empty() ? "" : ", ") + room;
            }
            levelWon_ = false;
            if (witness_)
                witness_->onReport = [this](const autoplay::TaskWitness::Report&) {
                    ++result_.tasksDone;
                };
        }
    }
    if (GameData::CompletedTasks > GameData::TotalTasks)
        fail("the level counts " + std::to_string(GameData::CompletedTasks) +
             " finished tasks of " + std::to_string(GameData::TotalTasks));
    if (witness_ && witness_->faults().size() > faultsSeen_) {
        fail(witness_->faults()[faultsSeen_]);
        faultsSeen_ = witness_->faults().size();
    }
    if (witness_ && !levelWon_ && GameData::TotalTasks > 0 &&
        GameData::CompletedTasks == GameData::TotalTasks) {
        levelWon_ = true;
        ++result_.roomsWon;
    }
    const Log& log = w.log();
    if (log.total() > logSeen_) {
        for (const LogLine& line : log.since(logSeen_))
            if (line.level == LogLevel::Error) fail("the game logged an error: " + line.text);
        logSeen_ = log.total();
    }
}

void Run::checkAnswering() {
    const uint64_t now = playableState(world());
    const double time = world().clock().time;
    if (now != answer_) {
        answer_ = now;
        answerEvent_ = result_.events;
        answerTime_ = time;
        answerWhat_ = lastEvent_;
        return;
    }
    if (time - answerTime_ < kStuckSeconds || result_.events - answerEvent_ < kStuckEvents) return;
    const std::string menu = MenuManager::activeMenu.empty()
                                 ? std::string("no pop-up open")
                                 : "the pop-up \"" + MenuManager::activeMenu + "\" open";
    fail("the game is stuck: since event " + std::to_string(answerEvent_) + " (" + answerWhat_ +
         "), " + std::to_string(result_.events - answerEvent_) + " taps, drags, back presses " +
         "and waits over " + std::to_string(static_cast<int>(time - answerTime_)) +
         " s of game time changed nothing that can be played, with " + menu);
}

Kind Run::pickKind() {
    // In play the bot's moves come more often still: a room left half done is never won. On
    // the map too, so that the run reaches the room it heads for on the map's later pages.
    const bool inPlay = (world().sceneName() == "Room" || world().sceneName() == "Map") &&
                        MenuManager::activeMenu.empty();
    const auto weightOf = [&](Kind kind, int weight) {
        return kind == Kind::TidyMove && inPlay ? weight + kPlayBoost : weight;
    };
    int total = 0;
    for (const auto& [kind, weight] : kMix)
        total += weightOf(kind, weight);
    int roll = below(total);
    for (const auto& [kind, weight] : kMix) {
        if (roll < weightOf(kind, weight)) return kind;
        roll -= weightOf(kind, weight);
    }
    return Kind::Wait;
}

void Run::tapButton(std::string& what) {
    std::vector<Button*> buttons;
    for (Button* b : world().findComponents<Button>())
        if (b->interactable && b->enabled()) buttons.push_back(b);
    // With a pop-up open, its own buttons first: that is where a player's finger goes.
    if (!MenuManager::activeMenu.empty()) {
        const std::string inside = "/" + MenuManager::activeMenu + "/";
        std::vector<Button*> popUp;
        for (Button* b : buttons)
            if (b->object().path().find(inside) != std::string::npos) popUp.push_back(b);
        if (!popUp.empty() && below(4) != 0) buttons = std::move(popUp);
    }
    // A finger goes to what it can reach: with an overlay up (an advert, a blocker), its own
    // buttons or none.
    std::vector<std::pair<const SceneObject*, Vec2>> reachable;
    for (const Button* b : buttons)
        if (const std::optional<Vec2> at = hand_.touchPointOn(b->object()))
            reachable.emplace_back(&b->object(), *at);
    if (reachable.empty()) return tapPoint(what);
    const auto& [o, at] = reachable[static_cast<size_t>(below(static_cast<int>(reachable.size())))];
    what = "a tap on the button \"" + o->path() + "\"";
    hand_.tap(at);
}

void Run::tapPoint(std::string& what) {
    const Vec2 at = randomPoint();
    // Asked before the tap, while the thing hit is still there to be named.
    const SceneObject* hit = hand_.objectAt(at);
    what = "a tap at (" + std::to_string(static_cast<int>(at.x)) + ", " +
           std::to_string(static_cast<int>(at.y)) + ")" +
           (hit ? " on \"" + hit->path() + "\"" : std::string());
    hand_.tap(at);
}

// Drags an item or a tool with no regard for whether the move makes sense. Disabled ones are left
// out, and after four things that cannot be touched it falls back to a swipe between random
// points.
void Run::dragThing(std::string& what) {
    std::vector<const SceneObject*> things;
    for (const Item* item : world().findComponents<Item>())
        if (item->enabled()) things.push_back(&item->object());
    for (const CleaningTool* tool : world().findComponents<CleaningTool>())
        if (tool->enabled()) things.push_back(&tool->object());
    for (size_t tries = 0; tries < kTouchTries && !things.empty(); ++tries) {
        const SceneObject& o = *things[static_cast<size_t>(below(static_cast<int>(things.size())))];
        const std::optional<Vec2> grab = hand_.touchPointOn(o);
        if (!grab) continue;
        // Somewhere at random, or onto another thing of the room.
        Vec2 to = randomPoint();
        // Half of the drags aim at another thing, as a random point would seldom hit one. The draw
        // can also give the dragged thing itself.
        if (below(2) == 0) {
            const SceneObject& onto =
                *things[static_cast<size_t>(below(static_cast<int>(things.size())))];
            to = hand_.screenOf(onto.position());
        }
        what = "a drag of \"" + o.path() + "\" to (" + std::to_string(static_cast<int>(to.x)) +
               ", " + std::to_string(static_cast<int>(to.y)) + ")";
        hand_.drag(*grab, hand_.screenOf(o.position()), to);
        return;
    }
    dragPoint(what);
}

void Run::dragPoint(std::string& what) {
    const Vec2 from = randomPoint(), to = randomPoint();
    what = "a swipe from (" + std::to_string(static_cast<int>(from.x)) + ", " +
           std::to_string(static_cast<int>(from.y)) + ") to (" +
           std::to_string(static_cast<int>(to.x)) + ", " + std::to_string(static_cast<int>(to.y)) +
           ")";
    hand_.swipe(from, to);
}

bool Run::lessonMove(std::string& what) {
    if (!Tutorial::bTutorial) return false;
    const std::vector<Tutorial*> running = world().findComponents<Tutorial>();
    if (running.empty() || !running.front()->enabled()) return false;
    const Tutorial* lesson = running.front();
    const auto dragOnto = [&](const SceneObject* thing, const SceneObject* onto) {
        const std::optional<Vec2> grab = thing ? hand_.touchPointOn(*thing) : std::nullopt;
        if (!grab || !onto) return false;
        what = "the lesson's drag of \"" + thing->path() + "\"";
        hand_.drag(*grab, hand_.screenOf(thing->position()), hand_.screenOf(onto->position()));
        return true;
    };
    const auto tapOn = [&](const SceneObject* thing) {
        const std::optional<Vec2> at = thing ? hand_.touchPointOn(*thing) : std::nullopt;
        if (!at) return false;
        what = "the lesson's tap on \"" + thing->path() + "\"";
        hand_.tap(*at);
        return true;
    };
    const SceneObject* tapItem =
        lesson->F2Start && lesson->F2Start->childCount() > 0 ? lesson->F2Start->child(0) : nullptr;
    const SceneObject* dragItem =
        lesson->F3Start && lesson->F3Start->childCount() > 0 ? lesson->F3Start->child(0) : nullptr;
    switch (Tutorial::TutorialPhase) {
        case nest::phase::kToolTurn: {
            const CleaningTool* tool = autoplay::toolNumbered(world(), 1);
            return dragOnto(tool ? &tool->object() : nullptr, lesson->F1End.get());
        }
        case nest::phase::kTapTurn:
            return tapOn(tapItem);
        case nest::phase::kDragTurn:
            return dragOnto(dragItem, lesson->F3End.get());
        case nest::phase::kHintTurn:
            return tapOn(lesson->btnHints ? &lesson->btnHints->object() : nullptr);
        default:
            return false;
    }
}

void Run::tidyMove(std::string& what) {
    if (world().sceneName() == "Room" && lessonMove(what)) return;
    if (world().sceneName() == "Room") {
        autoplay::RoomPlayer player(hand_, [](const std::string&) {});
        what = "a tidying move of the bot";
        if (player.moveOnce()) return;
    }
    if (world().sceneName() == "Map" && MenuManager::activeMenu.empty() && pickRoom(what)) return;
    tapButton(what);
}

// On the map: one of the open rooms, chosen at random and kept until it is entered, or the
// arrow that brings it into view.
bool Run::pickRoom(std::string& what) {
    std::vector<int> open;
    for (int room = 1; room <= kRooms; ++room)
        if (const SceneObject* o = world().find("ButtonPlayRoom" + std::to_string(room)))
            if (const Button* b = o->get<Button>(); b && b->interactable) open.push_back(room);
    if (open.empty()) return false;
    if (std::find(open.begin(), open.end(), mapTarget_) == open.end())
        mapTarget_ = open[static_cast<size_t>(below(static_cast<int>(open.size())))];
    const SceneObject& room = *world().find("ButtonPlayRoom" + std::to_string(mapTarget_));
    if (const std::optional<Vec2> at = hand_.touchPointOn(room)) {
        what = "a tap on the map's \"" + room.name() + "\"";
        hand_.tap(*at);
        return true;
    }
    // The button sits in its carousel item, in the carousel's content, in its view
    // ("Canvas/Rooms/Content/Room1/ButtonPlayRoom1"), all laid out in the canvas's units.
    const SceneObject* content = room.parent() ? room.parent()->parent() : nullptr;
    const SceneObject* view = content ? content->parent() : nullptr;
    const bool right = view ? room.position().x > view->position().x
                            : hand_.screenOf(room.position()).x > hand_.screenSize().x * 0.5f;
    const SceneObject* arrow = world().find(right ? "Canvas/ButtonNext" : "Canvas/ButtonPrevious");
    const std::optional<Vec2> at = arrow ? hand_.touchPointOn(*arrow) : std::nullopt;
    if (!at) return false;
    // The arrow as often as it takes, as a player heading for the last room does: the run
    // reaches the map's last rooms as often as its first.
    what = "taps on the map's arrow towards \"" + room.name() + "\"";
    // Held weakly: a tap or the time between may end the scene.
    const ObjectRef roomRef(const_cast<SceneObject*>(&room));
    const ObjectRef arrowRef(const_cast<SceneObject*>(arrow));
    for (int step = 0; step < kRooms; ++step) {
        const std::optional<Vec2> again =
            arrowRef ? hand_.touchPointOn(*arrowRef.get()) : std::nullopt;
        if (!roomRef || hand_.touchPointOn(*roomRef.get()) || !again) break;
        hand_.tap(*again);
        hand_.seconds(kArrowPause);
    }
    return true;
}

void Run::send(Kind kind, std::string& what) {
    switch (kind) {
        case Kind::TapButton:
            return tapButton(what);
        case Kind::TapPoint:
            return tapPoint(what);
        case Kind::DragThing:
            return dragThing(what);
        case Kind::DragPoint:
            return dragPoint(what);
        case Kind::TidyMove:
            return tidyMove(what);
        case Kind::Back:
            what = "the back key";
            return hand_.back();
        case Kind::Wait: {
            // A wait of 1.5 seconds is described as 1500 ms.
            const float s = between(0.2f, 3.f);
            what = "a wait of " + std::to_string(static_cast<int>(s * 1000.f)) + " ms";
            return hand_.seconds(s);
        }
    }
}

ChaosResult Run::play() {
    allRoomsOpen_ = options_.seed % kOwnProgressionEvery != 0;
    std::string error;
    // The intro's first frame starts what the whole run keeps (the back key's manager among
    // them), as a player's game always begins there.
    if (options_.firstScene != "Intro") {
        if (!world().loadSceneNow("Intro", &error)) {
            result_.failure = "the game does not start: " + error;
            return result_;
        }
        hand_.frames(1);
    }
    if (!world().loadSceneNow(options_.firstScene, &error)) {
        result_.failure = "the game does not start: " + error;
        return result_;
    }
    check();
    answer_ = playableState(world());
    answerTime_ = world().clock().time;
    for (int64_t n = 1; n <= options_.events && result_.passed(); ++n) {
        std::string what;
        send(pickKind(), what);
        // A moment between events, as a player's finger lifts and comes back.
        hand_.frames(below(4));
        result_.events = n;
        lastEvent_ = what;
        if (options_.afterEvent) options_.afterEvent(n);
        check();
        checkAnswering();
        if (n % kProgressEvery == 0)
            say("chaos: " + std::to_string(n) + " events, " + std::to_string(result_.roomsEntered) +
                " rooms entered, " + std::to_string(result_.roomsWon) + " won");
    }
    result_.gameSeconds = world().clock().time;
    return result_;
}

}  // namespace

ChaosResult runChaos(HeadlessBackend& backend, const ChaosOptions& options) {
    // The temporary Run lives until play() has returned its result by value, which covers the
    // whole time its hand calls back into it.
    return Run(backend, options).play();
}

}  // namespace tn::chaos
