#pragma once

class GameDataManager;
class GameManager;
class GamePlayManager;
class RecordsManager;
struct RoundTable;

// Binds the records manager to the board, the flow and the progress store: it hears the
// board's shots and ticks, writes into every progress save's batch, and drives the board and
// the flow while a replay plays; each round's record carries the setup of `table` it plays
// with. The managers live as long as the scene, and so do the bindings.
void BindRecords(RecordsManager& records, GameManager& flow, GameDataManager& data,
                 GamePlayManager& board, const RoundTable& table);
