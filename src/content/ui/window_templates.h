#pragma once
// The object templates of the window views under "Prefabs/Windows/" and of the world shop's tile
// "Prefabs/UI/WorldElement", laid out for a portrait phone in the 1080 x 1920 reference canvas.
namespace game {

// Registers every template (again, harmlessly, when called twice).
void RegisterWindowTemplates();

// The resource paths of the nine views, in the order they sit under the window holder.
inline constexpr const char* kWindowTemplatePaths[] = {
    "Prefabs/Windows/MainWindow",         "Prefabs/Windows/InfoWindow",
    "Prefabs/Windows/WorldShopWindow",    "Prefabs/Windows/GameWindow",
    "Prefabs/Windows/WorldUnlockedWindow", "Prefabs/Windows/LevelDefeatWindowView",
    "Prefabs/Windows/ConfirmationWindow", "Prefabs/Windows/NotificationWindow",
    "Prefabs/Windows/SettingsWindow",
};

}  // namespace game
