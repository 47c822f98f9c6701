// Anchor of the game library: component types register themselves from static initialisers, so
// executables link this library whole (see shooter_link_whole in the top-level build).
