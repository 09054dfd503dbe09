// Placeholder translation unit until the engine has sources of its own.
