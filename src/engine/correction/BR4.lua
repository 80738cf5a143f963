-- Feature toggles of the correction engine, read once at start-up.
settings = {}
