#include "src/content/ui/window_templates.h"

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/ui/column_layout.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/slider.h"
#include "src/content/ui/ui_layout.h"
#include "src/content/ui/window_animations.h"
#include "src/content/ui/dialog_window_templates.h"
#include "src/content/ui/window_parts.h"
#include "src/ui/button_click_sound.h"
#include "src/ui/game_window_view.h"
#include "src/ui/level_defeat_window_view.h"
#include "src/ui/main_window_view.h"
#include "src/ui/show_rewards_window_view.h"
#include "src/ui/world_element.h"
#include "src/ui/world_shop_window_view.h"

namespace game {
namespace {

using engine::Color;
using engine::FontStyle;
using engine::TextAlignment;
using engine::Transform;
using namespace ui_layout;

// Lays out the start screen: level and league progress on top, the score in the middle and a row
// of buttons at the bottom, all over an invisible button that fills the screen.
void BuildMainWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<MainWindowView>();
  Transform& t = root.transform();

  // First child: every other element draws (and is hit) above it.
  view->bgBtn = MakeButton(t, "PlayBackground", Fill(), kInvisible, false);

  view->_currentLevelLabel = MakeLabel(t, "Level", At(0.5f, 0.9f, 900, 130), 84, kText, TextAlignment::MiddleCenter,
                                       FontStyle::Bold);
  // The same label sits in a field for its text and in this list for its colour.
  view->_playerColorLabels.push_back(view->_currentLevelLabel);

  // League slider.
  engine::RectTransform* leagueRect = MakeRect(t, "LeagueSlider", At(0.5f, 0.78f, 960, 220));
  engine::SceneObject& leagueObject = leagueRect->gameObject();
  auto* slider = leagueObject.AddComponent<LeagueSlider>();
  Transform& lt = leagueObject.transform();
  slider->_currentLeagueTitle = MakeLabel(lt, "Title", At(0.5f, 0.86f, 800, 70), 46, kDimText);
  engine::Image* currentDisc = nullptr;
  slider->_currentLeagueLabel = Disc(lt, "Current", At(0.09f, 0.34f, 140, 140), kButton, 58, &currentDisc);
  // Only the current league's disc joins a colour list; the next league's disc keeps its
  // translucent white.
  view->_playerTintedColorImages.push_back(currentDisc);
  slider->_nextLeagueLabel = Disc(lt, "Next", At(0.91f, 0.34f, 140, 140), Color(1, 1, 1, 0.16f), 58);
  // The bar fits between the discs. In the 960-wide slider the left disc ends at 156.4 and the
  // right one begins at 803.6, while the bar runs from 170 to 790.
  slider->_leagueProgressSlider = Bar(lt, At(0.5f, 0.34f, 620, 40), view->_playerColorImages);
  // The new-league badge, over the current league.
  engine::Image* badgeImage = MakeImage(lt, "Badge", At(0.09f, 0.34f, 210, 210), kText, DiscSprite());
  slider->_newCurrentLeagueImage = badgeImage;
  // The object named "Badge" is the one the NewLeague clip scales, so the name has to match the
  // clip's keys.
  slider->_newCurrentLeagueContainer = &badgeImage->gameObject();
  slider->_newCurrentLeagueLabel = MakeLabel(badgeImage->transform(), "Number", Fill(), 96, Color(0.1f, 0.1f, 0.2f),
                                             TextAlignment::MiddleCenter, FontStyle::Bold);
  // The shift of 180 keeps the wide caption on the canvas. The badge's centre is at x = 146.4 of
  // 1080, so a centred 520-wide label would start at -113.6; shifted, it starts at 66.4.
  MakeLocalizedLabel(badgeImage->transform(), "NewLeague", At(0.5f, -0.25f, 520, 70, 180, 0), "#new_league", 46,
                     kText, FontStyle::Bold);
  // Hidden at first, so that the badge does not cover the current league's disc.
  badgeImage->gameObject().SetActive(false);
  // The animator goes on the slider's object, the parent of "Badge", because clip paths start from
  // the animator's own object.
  slider->_animator = leagueObject.AddComponent<engine::Animator>();
  window_animations::AddLeagueAnimations(*slider->_animator);
  view->_leagueSlider = slider;

  // The two score presentations.
  engine::RectTransform* normal = MakeRect(t, "NormalScore", At(0.5f, 0.54f, 960, 440));
  view->_normalScoreContainer = &normal->gameObject();
  view->_currentScoreLabel = MakeLabel(normal->transform(), "Score", At(0.5f, 0.62f, 960, 260), 210, kText,
                                       TextAlignment::MiddleCenter, FontStyle::Bold);
  view->_bestScoreLabel = MakeLabel(normal->transform(), "Best", At(0.5f, 0.16f, 960, 90), 56, kDimText);
  engine::RectTransform* best = MakeRect(t, "NewBestScore", At(0.5f, 0.54f, 960, 440));
  view->_newBestScoreContainer = &best->gameObject();
  engine::TextLabel* newBestTitle =
      MakeLocalizedLabel(best->transform(), "Title", At(0.5f, 0.9f, 960, 100), "#new_best_score", 68, kText,
                         FontStyle::Bold);
  view->_playerColorLabels.push_back(newBestTitle);
  view->_newBestScoreLabel = MakeLabel(best->transform(), "Score", At(0.5f, 0.45f, 960, 260), 210, kText,
                                       TextAlignment::MiddleCenter, FontStyle::Bold);
  // Both score containers occupy the same rectangle, so one has to start hidden or their numbers
  // would overlap.
  best->gameObject().SetActive(false);

  engine::TextLabel* tap = MakeLocalizedLabel(t, "TapToPlay", At(0.5f, 0.27f, 960, 100), "#tap_to_play", 58);
  view->_playerColorLabels.push_back(tap);

  // Bottom row.
  std::vector<engine::Image*>& rims = view->_playerColorImages;
  // The rims list is a reference to the view's own list, so these buttons are registered for the
  // player colour as they are made. The row leaves equal gaps of 76.4 units: Info ends at 283.6,
  // the shop button spans 360 to 720 and Settings begins at 796.4.
  view->infoBtn = RimButton(t, "Info", At(0.17f, 0.085f, 200, 200), rims);
  MakeLabel(view->infoBtn->transform(), "Icon", Fill(), 110, kText, TextAlignment::MiddleCenter, FontStyle::Bold)
      ->SetText("?");
  view->worldShopBtn = RimButton(t, "WorldShop", At(0.5f, 0.085f, 360, 200), rims);
  Caption(view->worldShopBtn->transform(), "#world_shop_title", 62);
  // The marker's centre lies 14 units inside the button's top right corner; with a radius of 32 it
  // sticks out by 18 on both sides.
  engine::Image* pimp = MakeImage(view->worldShopBtn->transform(), "Pimp", At(1.0f, 1.0f, 64, 64, -14, -14),
                                  Color::FromRgb(0xFF3B5C), DiscSprite());
  view->_worldPimp = &pimp->gameObject();
  view->settingsBtn = RimButton(t, "Settings", At(0.83f, 0.085f, 200, 200), rims);
  MakeLabel(view->settingsBtn->transform(), "Icon", Fill(), 110, kText, TextAlignment::MiddleCenter)->SetText("⚙");
  view->cheatMenuBtn = MakeButton(t, "CheatMenu", At(0.94f, 0.97f, 110, 80), kButton);
}

// Lays out the display shown during play: level progress, the score, the multiplier and the label
// for added points, from top to bottom. The last two have their own component and animator.
void BuildGameWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<GameWindowView>();
  Transform& t = root.transform();

  engine::RectTransform* sliderRect = MakeRect(t, "LevelSlider", At(0.5f, 0.95f, 960, 110));
  auto* levelSlider = sliderRect->gameObject().AddComponent<LevelSlider>();
  Transform& st = sliderRect->transform();
  engine::Image* currentDisc = nullptr;
  levelSlider->_currentLevelLabel = Disc(st, "Current", At(0.06f, 0.5f, 110, 110), kButton, 38, &currentDisc);
  view->_playerColorImages.push_back(currentDisc);
  levelSlider->_nextLevelLabel = Disc(st, "Next", At(0.94f, 0.5f, 110, 110), Color(1, 1, 1, 0.16f), 38);
  // Spans 130 to 830 of the 960 units, which leaves 17.4 to the disc on either side.
  levelSlider->_levelProgressSlider = Bar(st, At(0.5f, 0.5f, 700, 30), view->_playerColorImages);
  view->_levelSlider = levelSlider;

  view->_scoreLabel = MakeLabel(t, "Score", At(0.5f, 0.86f, 960, 170), 140, kText, TextAlignment::MiddleCenter,
                                FontStyle::Bold);

  engine::RectTransform* multRect = MakeRect(t, "MultiplyLabel", At(0.5f, 0.775f, 420, 140));
  auto* mult = multRect->gameObject().AddComponent<MultiplyLabel>();
  // This extra level lets the clips scale "Pulse" while they fade "Pulse/Label"; both names are
  // used as key paths.
  engine::RectTransform* pulse = MakeRect(multRect->transform(), "Pulse", Fill());
  mult->_multLabel = MakeLabel(pulse->transform(), "Label", Fill(), 110, kText, TextAlignment::MiddleCenter,
                               FontStyle::Bold);
  view->_playerColorLabels.push_back(mult->_multLabel);
  mult->_multAnimator = multRect->gameObject().AddComponent<engine::Animator>();
  window_animations::AddMultiplyAnimations(*mult->_multAnimator);
  view->_multiplyLabel = mult;

  engine::RectTransform* addRect = MakeRect(t, "ScoreLabel", At(0.5f, 0.69f, 560, 130));
  auto* add = addRect->gameObject().AddComponent<ScoreLabel>();
  // The clip moves this child rather than the ScoreLabel object, so the anchored parent keeps its
  // place while the points rise.
  add->_addScoreLabel = MakeLabel(addRect->transform(), "Label", Fill(), 90, kText, TextAlignment::MiddleCenter,
                                  FontStyle::Bold);
  view->_playerColorLabels.push_back(add->_addScoreLabel);
  add->_animator = addRect->gameObject().AddComponent<engine::Animator>();
  window_animations::AddScoreAnimation(*add->_animator);
  view->_addScoreLabel = add;
}

// Lays out the defeat screen with two alternatives in its centre, the offer to continue and the
// respawn countdown, plus a restart hint below. The view holds the hint's container, the offer and
// the countdown separately.
void BuildLevelDefeatWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<LevelDefeatWindowView>();
  Transform& t = root.transform();
  view->fadeBtn = Fade(t, 0.62f);
  MakeLocalizedLabel(t, "Title", At(0.5f, 0.8f, 960, 170), "#defeat_title", 120, kText, FontStyle::Bold);

  engine::RectTransform* restart = MakeRect(t, "Restart", At(0.5f, 0.17f, 960, 130));
  MakeLocalizedLabel(restart->transform(), "Hint", Fill(), "#defeat_restart", 54, kDimText);
  view->_restartContainer = &restart->gameObject();

  std::vector<engine::Image*> rims;
  engine::RectTransform* offer = MakeRect(t, "RespawnContainer", At(0.5f, 0.5f, 720, 640));
  auto* container = offer->gameObject().AddComponent<RespawnContainer>();
  Transform& ot = offer->transform();
  // Disc returns the number label, while the disc object itself carries the name "Timer". The
  // ChangeTimer clip therefore scales the disc and its number together.
  view->_timerText = Disc(ot, "Timer", At(0.5f, 0.72f, 250, 250), kButton, 140);
  view->continueBtn = RimButton(ot, "Continue", At(0.5f, 0.2f, 660, 200), rims, 10.0f);
  Caption(view->continueBtn->transform(), "#defeat_continue", 72);
  container->_animator = offer->gameObject().AddComponent<engine::Animator>();
  window_animations::AddRespawnContainerAnimations(*container->_animator);
  view->_respawnContainer = container;
  // The list is local and never reaches the view, so the rim keeps this fixed green instead of
  // taking the player colour. The loop has to follow RimButton, which fills the list.
  for (engine::Image* rim : rims) rim->SetColor(Color::FromRgb(0x4DF3A0));

  engine::RectTransform* countdown = MakeRect(t, "RespawnTimer", At(0.5f, 0.5f, 460, 460));
  auto* timer = countdown->gameObject().AddComponent<RespawnTimer>();
  timer->_timerText = MakeLabel(countdown->transform(), "Text", Fill(), 320, kText, TextAlignment::MiddleCenter,
                                FontStyle::Bold);
  timer->_animator = countdown->gameObject().AddComponent<engine::Animator>();
  window_animations::AddRespawnTimerAnimations(*timer->_animator);
  // The countdown shares its centre with the offer, so it starts hidden.
  countdown->gameObject().SetActive(false);
  view->_respawnTimer = timer;
}

// Lays out the world shop: a fade, a panel that stretches with the screen height, and a scrolling
// list of two columns. The columns are left empty here; the view gets pointers to them and to
// their common parent.
void BuildWorldShopWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<WorldShopWindowView>();
  Transform& t = root.transform();
  view->fadeBtn = Fade(t, 0.6f);
  // The width is fixed at 1010, while the height is the parent's less 200. On the 1920-high canvas
  // that makes 1720, the height given for the sprite, since the -200 could not be used for it.
  engine::Image* panel = Panel(t, Place{{0.5f, 0.0f}, {0.5f, 1.0f}, {1010, -200}, {0, 0}, {0.5f, 0.5f}},
                               view->_playerTintedColorImages, {1010, 1720});
  Transform& pt = panel->transform();
  MakeLocalizedLabel(pt, "Title", Place{{0.5f, 1.0f}, {0.5f, 1.0f}, {700, 130}, {0, -100}, {0.5f, 0.5f}},
                     "#world_shop_title", 84, kText, FontStyle::Bold);
  view->_playerColorImages.push_back(
      MakeImage(pt, "Underline", Place{{0.5f, 1.0f}, {0.5f, 1.0f}, {260, 8}, {0, -175}, {0.5f, 0.5f}}, kText));
  std::vector<engine::Image*> closeRims;
  // Its centre is 100 units below the panel's top, level with the title.
  view->closeBtn = RimButton(pt, "Close", Place{{1.0f, 1.0f}, {1.0f, 1.0f}, {130, 130}, {-95, -100}, {0.5f, 0.5f}},
                             view->_playerColorImages);
  MakeLabel(view->closeBtn->transform(), "Icon", Fill(), 72, kText, TextAlignment::MiddleCenter, FontStyle::Bold)
      ->SetText("✕");

  // The list: a clipping viewport over content as tall as its taller column.
  Place viewportPlace{{0.0f, 0.0f}, {1.0f, 1.0f}, {-50, -270}, {0, -110}, {0.5f, 0.5f}};
  // The insets leave 245 units at the top for the title and 25 at the bottom: half of 270 is 135,
  // and the shift of -110 moves the area down. The width becomes 1010 - 50 = 960.
  engine::Image* viewport = MakeImage(pt, "Scroll", viewportPlace, kInvisible);
  // The image is invisible but has to catch the pointer, so that a drag starting between the tiles
  // still lands on the scroll area.
  viewport->raycastTarget = true;
  auto* scroll = viewport->gameObject().AddComponent<engine::ScrollArea>();
  // Anchored and pivoted at the top edge, so added height extends downwards and the first tiles
  // stay at the top. Its own height starts at 0.
  engine::RectTransform* content =
      MakeRect(viewport->transform(), "Content", Place{{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1.0f}});
  scroll->content = content;
  view->_content = content;
  // Makes one column over the part of the content's width between the two fractions, hung from the
  // top edge like the content.
  auto column = [&](const char* name, float from, float to) {
    engine::RectTransform* rect =
        MakeRect(content->transform(), name, Place{{from, 1}, {to, 1}, {0, 0}, {0, 0}, {0.5f, 1.0f}});
    auto* layout = rect->gameObject().AddComponent<engine::ColumnLayout>();
    layout->columns = 1;
    layout->cellSize = {420, 420};
    layout->spacing = {0, 40};
    // Centres a 420 tile in its half of the list: (480 - 420) / 2 = 30. The 960 is the viewport's
    // width, so a change to the panel's width or the viewport's inset has to be repeated here.
    layout->padding = {(960.0f * 0.5f - 420.0f) * 0.5f, 0, 20, 20};
    // The column starts with no height and takes it from its tiles.
    layout->fitHeight = true;
    return rect;
  };
  view->_leftElementsContainer = column("Left", 0.0f, 0.5f);
  view->_rightElementsContainer = column("Right", 0.5f, 1.0f);
}

// Builds one tile of the world shop. The root keeps a fixed 420 x 420, the same as the columns'
// cell size, and carries the frame, the button and the WorldElement itself, so the button is
// assembled here and not by MakeButton.
void BuildWorldElement(engine::SceneObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->sizeDelta = {420, 420};
  auto* frame = root.AddComponent<engine::Image>();
  frame->SetSprite(Round({420.0f, 420.0f}));
  frame->SetColor(kButton);
  auto* element = root.AddComponent<WorldElement>();
  element->_btn = root.AddComponent<ButtonListener>();
  root.AddComponent<ButtonClickSound>();
  // The reaction component sits on the same object and is handed to the button through its item
  // list.
  element->_btn->_elementItems.emplace_back(root.AddComponent<ChangeElementItem>());
  Place picture = Fill();
  // Leaves 14 units of the frame visible on each side, making the picture 392 x 392. It starts
  // without a sprite.
  picture.size = {-28, -28};
  element->_backgroundImg = MakeImage(root.transform(), "Picture", picture, kText, nullptr);
  // The strip behind the text sits on the label's own object, drawn before it, so both hide together.
  engine::Image* strip =
      MakeImage(root.transform(), "Lock", Place{{0, 0}, {1, 0}, {-28, 130}, {0, 79}, {0.5f, 0.5f}},
                Color(0.0f, 0.0f, 0.0f, 0.6f));
  // The strip is 130 high and centred 79 above the tile's bottom, so it covers 14 to 144 and
  // starts exactly at the picture's lower edge.
  auto* lock = strip->gameObject().AddComponent<engine::TextLabel>();
  lock->fontSize = 30;
  lock->fontStyle = FontStyle::Bold;
  element->_unlockLabel = lock;
  // Three grey levels tell the states apart: 0.7 for normal, full white for selected and about
  // 0.26 for locked.
  element->_normalColor = Color(0.7f, 0.7f, 0.74f, 1.0f);
  element->_selectedColor = Color::White();
  element->_lockedColor = Color(0.26f, 0.26f, 0.3f, 1.0f);
}

void BuildRewardsWindow(engine::SceneObject& root) {
  Root(root);
  auto* view = root.AddComponent<ShowRewardsWindowView>();
  Transform& t = root.transform();
  view->fade = Fade(t, 0.78f)->gameObject().GetComponent<engine::Image>();
  MakeLocalizedLabel(t, "Title", At(0.5f, 0.8f, 960, 160), "#rewards_title", 110, kText, FontStyle::Bold);
  ButtonListener* picture = MakeButton(t, "World", At(0.5f, 0.52f, 640, 640), kText);
  picture->gameObject().AddComponent<ButtonClickSound>();
  view->worldImg = picture->gameObject().GetComponent<engine::Image>();
  // The caption belongs to the picture and takes taps for it, down from the picture's edge, so a
  // tap on "Use it" applies the world rather than falling through to the fade, which goes on.
  engine::TextLabel* apply = MakeLocalizedLabel(picture->transform(), "Apply",
                                                Place{{0.5f, 0.0f}, {0.5f, 0.0f}, {640, 204}, {0, 0}, {0.5f, 1.0f}},
                                                "#rewards_apply", 60, kText, FontStyle::Bold);
  apply->raycastTarget = true;
  MakeLocalizedLabel(t, "Later", At(0.5f, 0.12f, 960, 90), "#rewards_close", 52, kDimText);
}

}  // namespace

// The window paths must match the entries of kWindowTemplatePaths letter for letter, or a lookup
// by that list would miss its builder.
void RegisterWindowTemplates() {
  engine::Resources::Register("Prefabs/Windows/MainWindow", BuildMainWindow);
  engine::Resources::Register("Prefabs/Windows/WorldShopWindow", BuildWorldShopWindow);
  engine::Resources::Register("Prefabs/Windows/GameWindow", BuildGameWindow);
  // The path and the builder differ in name: the world-unlocked window is made by
  // BuildRewardsWindow.
  engine::Resources::Register("Prefabs/Windows/WorldUnlockedWindow", BuildRewardsWindow);
  engine::Resources::Register("Prefabs/Windows/LevelDefeatWindowView", BuildLevelDefeatWindow);
  engine::Resources::Register("Prefabs/UI/WorldElement", BuildWorldElement);
  // The info, confirmation, notification and settings paths of the list are not registered above
  // and are left to this call.
  RegisterDialogWindowTemplates();
}

}  // namespace game
