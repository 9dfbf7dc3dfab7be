#pragma once

class GameShow;

// On a desktop, Escape closes the panel on top. True when Escape went down this frame and
// `panel` is open and still (not coming in nor going out), so a panel answers the key only
// once it is in, and never for the panel that is leaving.
bool EscapeCloses(const GameShow& panel);
// Escape went down this frame.
bool EscapeWentDown();
