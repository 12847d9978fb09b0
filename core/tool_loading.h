#pragma once
// Loading the tool plug-ins at start-up and shutting them down at quit.
class MainWindow;

void LoadTools(MainWindow& window);
// Returns false when a busy tool refused the quit.
bool UnloadAllTools(MainWindow& window);
