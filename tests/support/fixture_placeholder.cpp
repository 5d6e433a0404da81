// Fixture builders for compiled files live in this folder.
