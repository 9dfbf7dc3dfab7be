#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/scene_singleton.h"
#include "game/progress/ValuePer.h"
#include "game/round/RoundEvents.h"
#include "game/round/RoundSetup.h"
#include "game/skins/SkinType.h"

namespace engine {
class SettingsStore;
}

// The single in-memory owner of every value that outlives the app: best score, coins,
// switches, first-time flags, counters and the skin choice, and the stored copy of the
// unfinished round. `Load` reads them once at start; the play board owns the running round and
// hands it over as a BoardSnapshot, which the saves write back with the whole record as one
// store batch.
class GameDataManager : public SceneSingleton<GameDataManager> {
  public:
    // Highest level number of the level mode.
    static inline int MaxLevel = 50;

    static constexpr float DefNormalDownSpeed = ModeTuning::kNormalDownSpeed;
    static constexpr float DefHardDownSpeed = ModeTuning::kHardDownSpeed;
    static constexpr float DefNormalHitValue = ModeTuning::kNormalHitValue;
    static constexpr float DefHardHitValue = ModeTuning::kHardHitValue;

    // Settings store keys. Two texts differ from their constant's name; installed copies
    // already hold them under these texts.
    static constexpr const char* C_GAMEMODE = "GAMEMODE";
    static constexpr const char* C_GAMELEVEL = "GAMELEVEL";
    static constexpr const char* C_MAXSCORE = "MAXSCORE";
    static constexpr const char* C_SCORE = "SCORE";
    static constexpr const char* C_DOWNVALUE = "DOWNVALUE";
    static constexpr const char* C_DOWNSPEED = "DOWNSPEED";
    static constexpr const char* C_COURSE = "COURSE";
    static constexpr const char* C_DAY = "DAY";
    static constexpr const char* C_NORMALMAXGAMETIMES = "NORMALMAXGAMETIMES";
    static constexpr const char* C_HARDMAXGAMETIMES = "HARDMAXGAMETIMES";
    static constexpr const char* C_HARDSTARTTIMES = "HARDSTARTTIMES";
    static constexpr const char* C_BRICKCOUNT = "BRICKCOUNT";
    static constexpr const char* C_MONEY = "MONEY";
    static constexpr const char* C_GETMONEY = "GETMONEY";
    static constexpr const char* C_USESKIN = "USESKIN";
    static constexpr const char* C_UNLOCKSKIN = "UNLOCKSKIN";
    static constexpr const char* C_GRADE = "GRADE";
    static constexpr const char* C_GRADETIMER = "GRADETIMERNEW";
    static constexpr const char* C_PHONESHAKE = "PHONESHAKE";
    static constexpr const char* C_AUDIO = "AUDIO";
    static constexpr const char* C_AD = "AD";
    static constexpr const char* C_GAMEDAY = "GAMEDAY";
    static constexpr const char* C_DAYTWOSEND = "DAYTWOSEND";
    static constexpr const char* C_GALOGINSTATE = "GALOGINSTATE";
    static constexpr const char* C_BOOLCONTINUEGAME = "BOOLCONTINUEGAME";
    static constexpr const char* C_CONTINUEVIDEO = "ONTINUEVIDEO";
    static constexpr const char* C_BIGENDVIDEO = "BIGENDVIDEO";
    static constexpr const char* C_RESUMEVIDEO = "RESUMEVIDEO";
    static constexpr const char* C_PAUSEVIDEO = "PAUSEVIDEO";
    static constexpr const char* C_OPENVIDEO = "OPENVIDEO";
    static constexpr const char* C_PROCESSOPEN = "PROCESSOPEN";
    static constexpr const char* C_PROCESSFIRSTSHOOT = "C_PROCESSFIRSTSHOOT";
    static constexpr const char* C_ISOPENACHIEVE = "C_ISOPENACHIEVE";
    static constexpr const char* C_PROCESS_2048 = "C_PROCESS_2048";
    static constexpr const char* C_PROCESS_4096 = "C_PROCESS_4096";
    static constexpr const char* C_PROCESS_8192 = "C_PROCESS_8192";
    static constexpr const char* C_FIRSTTOUCH = "FIRSTTOUCH";
    static constexpr const char* C_PROCESS_COVER = "PROCESS_COVER";
    static constexpr const char* C_BRICKNUMDIC = "BRICKNUMDIC";
    // The best-score key of older versions; read once at load, never written.
    static constexpr const char* C_OLDMAXSCORE = "MaxScore";
    // Declared for stored data of older versions; nothing reads or writes them.
    static constexpr const char* C_HARDUNLOCK = "C_HARDUNLOCK";
    static constexpr const char* C_LEVELUNLOCK = "C_HARDUNLOCK";
    static constexpr const char* C_HITVALUE = "HITVALUE";
    static constexpr const char* C_COMBINEVALUE = "COMBINEVALUE";
    static constexpr const char* C_EVERYGAMETIME = "EVERYGAMETIME";
    // The running round's seed and draw counts, beside the board snapshot (a newer key: a save
    // without it still loads, and its round draws from a new seed).
    static constexpr const char* C_ROUNDDRAWS = "ROUNDDRAWS";

    // The brick values the per-value counts cover: 2, 4, ... 8192.
    static constexpr int kCountedValues = rules::kCountedValues;
    // The longest column a stored board can hold: seven rows plus the shot that ends the round.
    static constexpr int kMaxColumnBricks = 8;

    // Fields, in declaration order. Public like the scene component fields they are: the
    // merge pass raises the 2048/4096/8192 counters, the flow controller reads first-time flags.
    float m_DownSpeedDef = DefNormalDownSpeed;
    float m_CombineValueDef = ModeTuning::kCombineValue;
    int m_Day = 0;
    int m_VideoTime = 0;
    int m_GameDay = 0;
    int m_process2048 = 0;
    int m_process4096 = 0;
    int m_process8192 = 0;
    int m_isFirstTouch = 0;
    bool m_process_cover = false;
    int m_GameMode = 0;
    int m_GameLevel = 1;
    int m_HardUnlock = 0;
    int m_LevelUnlock = 0;
    int m_MaxScore = 0;
    int m_Score = 0;
    float m_DownValue = 0.0f;
    float m_HitValue = 0.0f;
    float m_DownSpeed = 0.0f;
    float m_CombineValue = 0.0f;
    bool m_Course = false;
    int m_NormalMaxGameTimes = 0;
    int m_HardMaxGameTimes = 0;
    int m_HardStartTimes = 0;
    bool m_PhoneShake = true;
    bool m_Audio = true;
    bool m_AD = true;
    int m_Money = 0;
    int m_getMoney = 0;
    bool m_Grade = false;
    int m_GradeTimer = 0;
    int m_BrickCount = 0;
    SkinType m_UseSkinType = SkinType::DAY;
    int m_ContinueVideo = 0;
    int m_BigEndVideo = 0;
    int m_ResumVideo = 0;
    int m_PauseVideo = 0;
    int m_OpenVideo = 0;
    int m_MiddleVideo = 0;
    int m_BoolContineGame = 0;
    int m_ProcessOpen = 0;
    int m_ProcessFirstShoot = 0;
    int m_isOpenAchieve = 0;
    // Column -> brick values (row 0 first) of the stored board.
    std::map<int, std::vector<int>> m_BricksInfo;
    // Brick value -> count, of the stored board.
    std::map<int, int> m_BrickNumDic;
    std::optional<RoundDraws> m_StoredDraws;
    // The weighted next-value table (a scene setting; never stored).
    std::vector<ValuePer> m_ValueList;
    // Skin -> owned, in the catalogue's order.
    std::vector<std::pair<SkinType, bool>> m_SkinListState;
    int m_GALoginState = 0;

    // Builds the skin ownership map from the catalogue (ConfigeManager.Init must have run),
    // then loads.
    void Init() override;
    // Reads every stored value. Stored values that no writer produces are repaired to a safe
    // value with one logged error each.
    void Load();

    // Writes the whole record as one batch. state 0: the round goes on and the board snapshot
    // is written; 1 or 2: the round is over (1 always counts it, 2 only without continue).
    void SaveDataForGameOver(int score, int state, bool continueGame);
    void SaveDataForAppPause(int score, bool continuegame);

    // Deletes every key of the settings store; the values in memory stay.
    void Clear();

    void CompleteCourse();
    void AudioState(bool state);
    void PhoneShakeState(bool state);
    void NoAD();
    void GradeIt();
    void GAOpen();
    void GAFirstShoot();
    void GAFirstTouch();

    void GameModeInit(int mode);
    void ComingNextLevel();
    void SelectLevel(int num);

    bool CommonDay() const;
    int GameDay() const;
    bool MeetDayTwoCondition();
    void refreshDataEveryday();

    // Wallet and skins.
    void AddMoney(int value);
    void addmoney();
    // One board coin collected: a coin more in the wallet (the board counts the round's own).
    void CollectMoney();
    // A 2048, 4096 or 8192 was made on the board.
    void CountBigValue(int value);
    // The setup of the round the board builds next: the mode's rules as this store has them
    // (the level mode's value table among them) and whether the tutorial is still to come.
    RoundSetup BoardRoundSetup() const;
    // The round this store holds, for the board to build.
    SavedRound SavedBoardRound() const;
    // The coins of the round that ended join the wallet a second time (and count twice in it).
    void DoubleMoney();
    bool UnlockSkin(SkinType type, int price);
    bool UseSkin(SkinType type);
    bool SkinState(SkinType type) const;
    bool MeetBuyCondition() const;
    bool SkinMeetBuyCondition(SkinType type) const;

    // Read-only properties.
    int GameMode() const { return m_GameMode; }
    int GameLevel() const { return m_GameLevel; }
    int MaxScore() const { return m_MaxScore; }
    int Score() const { return m_Score; }
    float DownValue() const { return m_DownValue; }
    float HitValue() const { return m_HitValue; }
    float DownSpeed() const { return m_DownSpeed; }
    float CombineValue() const { return m_CombineValue; }
    bool Course() const { return m_Course; }
    int NormalMaxGameTimes() const { return m_NormalMaxGameTimes; }
    int HardMaxGameTimes() const { return m_HardMaxGameTimes; }
    bool PhoneShake() const { return m_PhoneShake; }
    bool Audio() const { return m_Audio; }
    bool AD() const { return m_AD; }
    int Money() const { return m_Money; }
    int GetMoney() const { return m_getMoney; }
    bool Grade() const { return m_Grade; }
    int GradeTimer() const { return m_GradeTimer; }
    int BrickCount() const { return m_BrickCount; }
    SkinType UseSkinType() const { return m_UseSkinType; }
    const std::map<int, int>& BrickNumDic() const { return m_BrickNumDic; }
    // The stored round's seed and draw counts; none when no round is stored or its save has none.
    const std::optional<RoundDraws>& StoredDraws() const { return m_StoredDraws; }
    bool BoolContiueGame() const { return m_BoolContineGame == 1; }
    // True while the first start / first shot is still to be recorded.
    bool ProcessOpen() const { return m_ProcessOpen == 0; }
    bool ProcessFirstShoot() const { return m_ProcessFirstShoot == 0; }
    std::map<int, std::vector<int>> BricksInfo() const { return m_BricksInfo; }
    std::vector<ValuePer> ValueList() const { return m_ValueList; }

    // Read-write properties.
    int HardUnlock() const { return m_HardUnlock; }
    void SetHardUnlock(int value) { m_HardUnlock = value; }
    int LevelUnlock() const { return m_LevelUnlock; }
    void SetLevelUnlock(int value) { m_LevelUnlock = value; }
    int HardStartGameTimes() const { return m_HardStartTimes; }
    void SetHardStartGameTimes(int value) { m_HardStartTimes = value; }
    int IsOpenAchieve() const { return m_isOpenAchieve; }

    // Video placement counters: each read counts one more showing (reset to 1 on a new day).
    int ContineuVideo() { return CountShowing(m_ContinueVideo); }
    int BigEndVideo() { return CountShowing(m_BigEndVideo); }
    int ResumVideo() { return CountShowing(m_ResumVideo); }
    int PauseVideo() { return CountShowing(m_PauseVideo); }
    int OpenVideo() { return CountShowing(m_OpenVideo); }
    int MiddleVideo() { return CountShowing(m_MiddleVideo); }

    // The round that ended last, as it ended (score, board coins, counts): the coins doubling
    // adds to the wallet are its coins. The board hands it over when the round ends.
    void TakeRoundResult(const RoundResult& result) { m_RoundResult = result; }
    const RoundResult& LastRoundResult() const { return m_RoundResult; }
    // Shows the round's coins doubling (the panels' coin flight); bound by the composition
    // root.
    std::function<void(int coins)> m_OnCoinsDoubled;
    // More writes that belong to every save and go into its store batch, so they are kept or
    // lost with it (the records of the round); `roundGoesOn` is true for a save of a round that
    // goes on. Bound by the composition root.
    std::function<void(engine::SettingsStore& batch, bool roundGoesOn)> m_SaveAlso;
    // The running round as a value: the board hands it over when a shot has resolved, the flow
    // at each save point; a save that keeps the round writes the last one taken. Its speed,
    // notices and round coins become the stored round's (DownSpeed, IsOpenAchieve, GetMoney).
    void TakeBoard(BoardSnapshot board) { m_TakenBoard = std::move(board); }
    const BoardSnapshot& TakenBoard() const { return m_TakenBoard; }

  private:
    int CountShowing(int& counter);
    void LoadSkins(const engine::SettingsStore& store);
    void LoadBoardSnapshot(const engine::SettingsStore& store);
    void WriteRecord(engine::SettingsStore& store) const;
    void WriteSnapshot(engine::SettingsStore& store, const BoardSnapshot& board);
    void saveGamingMap(engine::SettingsStore& store, const BoardSnapshot& board);
    void saveGamingMergeNum(engine::SettingsStore& store, const BoardSnapshot& board);
    void WriteNoSnapshot(engine::SettingsStore& store);
    std::string UnlockSkinText() const;
    void WriteNow(const char* key, int value) const;

    // Logs a failed save once until saves are stored again, and once when they are.
    void NoteSaveResult(bool stored);

    BoardSnapshot m_TakenBoard;
    RoundResult m_RoundResult;
    bool m_SaveFailing = false;
};
