/*
 * Drives a run from its start to the finish, a death or a continue. StartGame resets everything,
 * derives settings from the league, level and total progress, and builds the walls and the level
 * state. Update then advances that state, places the root from it and gives the player's position
 * to the collision detector, which calls back into OnDoor, OnObstacle or OnFinishWall. The spawner
 * must be set before Init, and Init must come before any start.
 */
#include "src/level/level_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "src/audio/vibration_controller.h"
#include "src/core/main_constants.h"
#include "src/core/i_game_manager.h"
#include "src/level/level_finish_wall.h"
#include "src/level/level_generator.h"
#include "src/level/level_player.h"
#include "src/level/level_settings_creator.h"
#include "src/level/level_spawner.h"
#include "src/level/level_state.h"
#include "src/level/level_wall.h"
#include "src/level/wall_data.h"
#include "src/core/ui_event_manager.h"
#include "src/progress/i_game_progress_controller.h"

namespace game {
namespace {

// How far a continue moves the level back, so the fatal wall comes at the player again.
constexpr float kMoveBackDistance = 150.0f;
constexpr float kMoveBackDuration = 0.5f;

}  // namespace

// Defined here, where LevelGenerator is complete; the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
LevelController::LevelController() = default;
LevelController::~LevelController() = default;

// The three arguments are kept as pointers, not owned, so they must outlive their use here. The
// spawner is dereferenced at once for the generator.
void LevelController::Init(ILevelPlayer& player, IGameManager& gameManager,
                           IGameProgressController& progressController) {
  _player = &player;
  _gameManager = &gameManager;
  _progressController = &progressController;
  _playerCollisionDetector = PlayerCollisionDetector();
  _levelGenerator = std::make_unique<LevelGenerator>(*_levelSpawner);
}

void LevelController::StartGame(int level) {
  ResetLevel();
  _isActive = true;
  ILeagueProgressController& leagueProgress = _progressController->leagueProgress();
  const int league = leagueProgress.GetCurrentLeagueId();
  const int progress = leagueProgress.GetTotalProgress();
  _settings = LevelSettingsCreator(league, level, progress).CreateSettings();
  _levelGenerator->UpdateSettings(_settings);
  // The last run's wall records go before the new ones are made, so they can take their memory.
  _levelState.reset();
  _levelState.emplace(_settings.maxLevelSpeed, _levelGenerator->GenerateLevel());
  _playerCollisionDetector.Init(*_levelSpawner, *this);
  MoveLevel();
  _player->StartGame();
}

// Raising _runId and killing the tween cuts off a continue still in progress, whose callbacks
// compare the id they captured. The level state is left alone; both callers replace it afterwards.
void LevelController::ResetLevel() {
  ++_runId;
  _moveBackTween.Kill();
  ChangeLevelProgress(0.0f);
  _startLocalPosition = _localPosition = engine::Vector3(0.0f, 0.0f, 0.0f);
  transform().SetLocalPosition(_localPosition);
  _levelSpawner->ClearLevel();
  _player->ResetPlayer();
  _isActive = false;
}

// The reset leaves _isActive false, so Update moves the root but returns before collisions and
// progress. That is why the state can do without walls here.
void LevelController::SimulateLevelActive() {
  ResetLevel();
  _levelState.emplace(MainConstants::StartMaxLevelSpeed, nullptr);
  UpdateSpeed();
  MoveLevel();
}

void LevelController::MoveLevel() {
  _player->ShowPlayer();
  UpdateSpeed();
  SetParticlesSimulationSpeed(1.0f);
}

// Copies the state's speed to the player and the particles. Neither reads the state itself, so
// this has to follow each change of speed.
void LevelController::UpdateSpeed() {
  const float speed = _levelState->speed;
  _player->SetSpeed(speed);
  SetParticlesStartSpeed(speed);
}

void LevelController::StopLevel() {
  _levelState->Stop();
  UpdateSpeed();
  SetParticlesSimulationSpeed(0.0f);
}

void LevelController::DisableLevel() {
  _isActive = false;
  _player->DisablePlayerControl();
}

void LevelController::ChangeLevelProgress(float newProgress) {
  UIEventManager::OnLevelProgressChanged.Invoke(newProgress);
}

void LevelController::Update() {
  // Also keeps Update from overwriting the root's position during the move-back tween, as long as
  // the speed is zero.
  if (!_levelState || _levelState->speed <= 0.0f) return;
  _levelState->Move();
  // The position counts up as the level advances, so position 30 puts the root at z = -30.
  _localPosition.z = -_levelState->position;
  transform().SetLocalPosition(_localPosition);
  if (!_isActive) return;
  _playerCollisionDetector.DetectCollision(_player->GetWorldPosition());
  // Reported even when a handler has just stopped the level.
  ChangeLevelProgress(_levelState->GetProgress());
}

void LevelController::OnDoor(ILevelWallDoor& wallDoor) {
  VibrationController::SmallVibrate();
  // Runs first, so the blow and the score below use the speed and multiplier it leaves. A door
  // worth 3 at multiplier 4 shows and adds 12.
  _levelState->ProcessDoorHit();
  wallDoor.Blow(_levelState->speed);
  const int score = wallDoor.GetData()->score * _levelState->currentMult;
  UIEventManager::OnScoreShown.Invoke(score);
  _progressController->levelProgress().AddScore(score);
  UpdateSpeed();
}

void LevelController::OnObstacle(ILevelWallObstacle& wallObstacle, const std::shared_ptr<WallData>& wallData,
                                 float playerPosition) {
  VibrationController::MediumVibrate();
  bool isDead = false;
  _levelState->ProcessObstacleHit(isDead);
  if (isDead) {
    // The fatal obstacle stays whole: the player meets it again after a continue.
    PlayerDead(wallData);
    return;
  }
  wallObstacle.Blow(_levelState->speed, playerPosition);
  UpdateSpeed();
}

void LevelController::OnFinishWall(ILevelFinishWall& finishWall, float playerPosition) {
  VibrationController::MediumVibrate();
  finishWall.Blow(_levelState->speed, playerPosition);
  _gameManager->CompleteLevel();
}

// The wall is handed to the game manager because ContinueLevel needs it back to know how far to
// clear. The flag tells whether a try is left.
void LevelController::PlayerDead(std::shared_ptr<WallData> wallData) {
  StopLevel();
  _gameManager->Lose(std::move(wallData), _levelState->tries > 0);
  _player->DestroyPlayer();
}

// Stays inactive until the player has reappeared, so no wall can be hit while the level slides
// back.
void LevelController::ContinueLevel(std::shared_ptr<WallData> lastWall) {
  _levelSpawner->ClearLevelUntil(lastWall.get());
  _isActive = false;
  _levelState->SpendTry();
  MoveLevelBack();
}

void LevelController::MoveLevelBack() {
  // The state jumps at once and the root catches up over the tween: from position 400 the state
  // goes to 250 while z moves from -400 to -250. Nothing clamps it, so a death at 100 gives -50.
  _levelState->position -= kMoveBackDistance;
  ChangeLevelProgress(_levelState->GetProgress());
  const unsigned runId = _runId;
  _moveBackTween = engine::Tweens::Move(transform(), engine::Axis::Z, -_levelState->position, kMoveBackDuration,
                                        engine::Space::Local);
  _moveBackTween.SetLink(gameObject()).OnComplete([this, runId]() {
    if (runId != _runId) return;
    _player->ResetPlayer();
    _player->AppearPlayer([this, runId]() {
      // Checked a second time because a reset can also happen while the player is appearing.
      if (runId != _runId) return;
      // Collisions count again only from here, with the player back in place.
      _isActive = true;
      _levelState->Continue();
      UpdateSpeed();
      MoveLevel();
      _player->StartGame();
    });
  });
}

// Handles whose particle system is gone are skipped, here and below.
void LevelController::SetParticlesStartSpeed(float speed) {
  for (const auto& particles : _particles) {
    if (particles) particles->main().startSpeed = engine::MinMaxCurve(speed);
  }
}

void LevelController::SetParticlesSimulationSpeed(float speed) {
  for (const auto& particles : _particles) {
    if (particles) particles->main().simulationSpeed = speed;
  }
}

}  // namespace game
