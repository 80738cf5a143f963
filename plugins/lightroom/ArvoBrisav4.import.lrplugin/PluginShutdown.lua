ImporterIsRunning = false
