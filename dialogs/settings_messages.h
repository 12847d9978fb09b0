#pragma once
// The caption of the settings dialogs' message boxes.
inline constexpr char kSettingsCaption[] = "ミルネア Ver.6.1";
