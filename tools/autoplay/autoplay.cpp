/*
 * Plays the game through its own screens by touch: from the intro to the home screen and the room
 * map, then room after room. Drive finds its way between the screens by object path and scene
 * name, and hands each room to a RoomPlayer that shares the same Hand. Every step waits for a
 * condition with a time limit and reports failure by its return value, which play() turns into the
 * result's trouble text. A hook on the hand closes adverts in the middle of whatever step is
 * waiting.
 */
#include "tools/autoplay/autoplay.h"

#include "backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "game/ads/simulated/advert_overlay.h"
#include "game/ads/simulated/simulated_ad_networks.h"
#include "game/content/room_count.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"
#include "game/state/player_options.h"
#include "game/ui/menu_manager.h"
#include "tools/autoplay/hand.h"

namespace tn::autoplay {

namespace {

constexpr int kLastRoom = nest::kRoomCount;
constexpr float kScreenWait = 10.f;   // the splash, a scene load, an advert's countdown
constexpr float kButtonWait = 3.f;    // a pop-up's opening, a button becoming touchable
constexpr float kPopUpSettles = 1.f;  // the final pop-up's arrival, before its picture
constexpr int kCarouselTurns = 10;    // presses of the map's arrows to bring a room into view

const std::string kPopUps = "Canvas/PopUps/";
const std::string kButtons = "/AnimationHolder/Body/Buttons/";

// Keeps a reference to the options, so they must outlive it. The hand's hook holds this object's
// address, so a Drive must stay where it was constructed.
class Drive {
public:
    Drive(HeadlessBackend& backend, const AutoplayOptions& options)
        : options_(options), hand_(backend, options.pace) {
        hand_.everyFrame = [this] { closeAdvert(); };
    }

    AutoplayResult run();

private:
    AutoplayResult play();
    World& world() { return hand_.world(); }
    void say(const std::string& line) {
        if (options_.output) options_.output(line);
    }
    bool active(const std::string& path) {
        const SceneObject* o = world().find(path);
        return o && o->activeInScene();
    }
    // Waits until the thing at `path` can be touched and taps it.
    bool press(const std::string& path, float seconds = kButtonWait);
    bool onScreen(const char* scene) { return world().sceneName() == scene; }
    bool toHome();
    // The settings pop-up of the home screen, its tap-to-place switch on, closed again.
    bool chooseTapToPlace();
    bool pickOnMap(int room);
    bool inRoom(int room);
    bool leaveForNext(const RoomResult& played, int next);
    void closeAdvert();

    const AutoplayOptions& options_;
    Hand hand_;
    // Set while an advert's close button is being tapped, so that a call of the hook during that
    // tap does not begin another one.
    bool closing_ = false;
};

// Looks the object up anew at each check, because it may not exist yet or may belong to a scene
// that is still to come. True means that the tap was made, not that it had an effect; callers wait
// for that themselves.
bool Drive::press(const std::string& path, float seconds) {
    std::optional<Vec2> at;
    const bool touchable = hand_.waitFor(
        [&] {
            const SceneObject* o = world().find(path);
            at = o ? hand_.touchPointOn(*o) : std::nullopt;
            return at.has_value();
        },
        seconds);
    if (touchable) hand_.tap(*at);
    return touchable;
}

void Drive::closeAdvert() {
    if (closing_) return;
    nest::SimulatedAdNetworks* ads = world().system<nest::SimulatedAdNetworks>();
    // The ad system, its overlay and the close button may each be missing, and the button may
    // still be inactive during the countdown. In those cases nothing is tapped and a later call
    // looks again.
    const AdvertOverlay* advert = ads ? ads->presenter().overlay() : nullptr;
    const SceneObject* close = advert ? advert->object().findChild("Card/ButtonClose") : nullptr;
    if (!close || !close->activeInScene()) return;
    if (const std::optional<Vec2> at = hand_.touchPointOn(*close)) {
        closing_ = true;
        hand_.tap(*at);
        closing_ = false;
    }
}

bool Drive::toHome() {
    std::string error;
    if (!world().loadSceneNow("Intro", &error)) {
        say("autoplay: the game does not start: " + error);
        return false;
    }
    // The steps are joined so that the first failure ends the chain. An open menu on the home
    // screen is waited out before anything is pressed, and the settings are visited just when
    // tap-to-place was asked for.
    return hand_.waitFor([&] { return onScreen("Home") && MenuManager::activeMenu.empty(); },
                         kScreenWait) &&
           (!options_.tapToPlace || chooseTapToPlace()) && press("Canvas/ButtonPlay") &&
           hand_.waitFor([&] { return onScreen("Map"); }, kScreenWait);
}

bool Drive::chooseTapToPlace() {
    const std::string settings = kPopUps + "PopUpSettings";
    const nest::PlayerOptions* options = nest::PlayerOptions::of(world());
    if (!options || !press("Canvas/ButtonSettings")) return false;
    // The switch is pressed just when it is off, as a press on one that is already on would turn
    // it off. The option is then read again, so a tap that did not take counts as failure.
    if (!options->isOn(nest::PlayerOption::TapToPlace) &&
        !press(settings + "/AnimationHolder/Body/Options/TapToPlace"))
        return false;
    return options->isOn(nest::PlayerOption::TapToPlace) &&
           press(settings + kButtons + "ButtonDone") &&
           hand_.waitFor([&] { return !active(settings); }, kButtonWait);
}

// True means that the map was left, not which room opened; callers check that with inRoom(). A
// turn is spent on either a tap on the room's button or a press of an arrow.
bool Drive::pickOnMap(int room) {
    const std::string button = "ButtonPlayRoom" + std::to_string(room);
    for (int turn = 0; turn < kCarouselTurns && onScreen("Map"); ++turn) {
        const SceneObject* o = world().find(button);
        if (!o) return false;
        if (const std::optional<Vec2> at = hand_.touchPointOn(*o)) {
            hand_.tap(*at);
            if (hand_.waitFor([&] { return !onScreen("Map"); }, 1.f)) return true;
            continue;  // the first tap may only bring the room to the middle
        }
        // Out of view: the arrow towards it.
        const bool right = hand_.screenOf(o->position()).x > hand_.screenSize().x * 0.5f;
        if (!press(right ? "Canvas/ButtonNext" : "Canvas/ButtonPrevious")) return false;
        // Gives the carousel time to move before the button is looked for again.
        hand_.seconds(0.5f);
    }
    // Also catches a map that closed after the last one-second wait had run out.
    return !onScreen("Map");
}

bool Drive::inRoom(int room) {
    // The scene's name alone is not enough: going straight from one room to the next, it is "Room"
    // before and after.
    return hand_.waitFor([&] { return onScreen("Room") && GameData::CurrentLevel == room; },
                         kScreenWait);
}

bool Drive::leaveForNext(const RoomResult& played, int next) {
    // A finished room leads straight to the next one, while an unfinished one goes back by way of
    // the map. The presses on that way are not checked one by one, since the wait for the map
    // decides.
    if (played.finished())
        return press(kPopUps + "PopUpLevelCompleted" + kButtons + "ButtonNext") && inRoom(next);
    // Time out: say no to the video, then the map from the level-failed pop-up.
    if (active(kPopUps + "PopUpWatchVideoForTime"))
        press(kPopUps + "PopUpWatchVideoForTime" + kButtons + "ButtonNoThanks");
    if (hand_.waitFor([&] { return active(kPopUps + "PopUpLevelFailed"); }, kButtonWait))
        press(kPopUps + "PopUpLevelFailed" + kButtons + "ButtonMap");
    else  // still playing: the home button of the more-options menu
        press("Canvas/HUD/ButtonMenu") && press("Canvas/HUD/MoreOptions/ButtonHome");
    return hand_.waitFor([&] { return onScreen("Map"); }, kScreenWait) && pickOnMap(next) &&
           inRoom(next);
}

AutoplayResult Drive::run() {
    AutoplayResult result = play();
    // Taken after play() has returned, so runs that ended early report their moves too.
    result.pressedMoves = hand_.pressedMoves();
    return result;
}

AutoplayResult Drive::play() {
    AutoplayResult result;
    // A chosen room makes first and last equal and the loop runs once; otherwise it goes from 1 to
    // the last room.
    const int first = options_.room.value_or(1);
    const int last = options_.room.value_or(kLastRoom);
    if (!toHome()) {
        result.trouble = "the bot could not get from the start to the room map";
        return result;
    }
    if (!pickOnMap(first) || !inRoom(first)) {
        result.trouble = "the map did not open room " + std::to_string(first);
        return result;
    }
    for (int room = first; room <= last; ++room) {
        RoomPlayer player(
            hand_, options_.output,
            [&](const std::string& moment) {
                if (options_.picture) options_.picture(room, moment);
            },
            options_.tapToPlace);
        // Stored before the bot tries to leave, so a room is in the result even when the way out
        // of it fails. An unfinished room does not end the run.
        result.rooms.push_back(player.play());
        say(summaryLine(result.rooms.back()));
        if (room == last) break;
        if (!leaveForNext(result.rooms.back(), room + 1)) {
            result.trouble = "the bot could not get from room " + std::to_string(room) +
                             " to room " + std::to_string(room + 1);
            return result;
        }
    }
    // The final pop-up is expected after a win in the last room, also when that room was the one
    // chosen.
    if (last == kLastRoom && result.rooms.back().finished()) {
        if (!hand_.waitFor([&] { return active(kPopUps + "PopUpWIN"); }, kButtonWait)) {
            result.trouble =
                "room " + std::to_string(kLastRoom) + " was won but the final pop-up did not open";
        } else if (options_.picture) {
            hand_.seconds(kPopUpSettles);
            options_.picture(kLastRoom, "won");
        }
    }
    return result;
}

}  // namespace

bool AutoplayResult::allFinished() const {
    // A run that never reached a room has not finished anything, so an empty list is not a
    // success.
    if (!trouble.empty() || rooms.empty()) return false;
    for (const RoomResult& r : rooms)
        if (!r.finished()) return false;
    return true;
}

// Counts the tasks done in unfinished rooms as well.
int AutoplayResult::tasksDone() const {
    int n = 0;
    for (const RoomResult& r : rooms)
        n += r.done;
    return n;
}

std::string summaryLine(const RoomResult& room) {
    std::string line = "room " + std::to_string(room.room) + ": " +
                       (room.finished() ? "finished, " : "NOT finished, ") +
                       std::to_string(room.done) + " of " + std::to_string(room.tasks) +
                       " tasks, " + clockText(room.secondsLeft) + " left";
    if (!room.trouble.empty()) line += ": " + room.trouble;
    return line;
}

AutoplayResult runAutoplay(HeadlessBackend& backend, const AutoplayOptions& options) {
    // The temporary Drive lives until run() has returned its result by value, and the options
    // outlive it as the caller's argument.
    return Drive(backend, options).run();
}

}  // namespace tn::autoplay
