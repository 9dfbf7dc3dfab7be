#pragma once

class GamePlayManager;
class HintButton;
class HintGhost;
class RecordsManager;

// Binds the play screen's hint button to the records (whether the round may use a hint, and its
// mark) and to the board (the round as a session while it waits for a shot, with the setup its
// record carries). The managers live as long as the scene, and so do the bindings.
void BindHint(HintButton& button, HintGhost& ghost, RecordsManager& records,
              GamePlayManager& board);
