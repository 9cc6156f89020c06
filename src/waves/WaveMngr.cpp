/*
 * Runs a level's waves as a small state machine whose handlers hand over to each other through
 * waveMngrState. StartGame() fills lwi, the reward shares and listWay, and CreateWave() reads all
 * of them, so that order has to hold. The Active handler uses up waveCurrent in place, lowering
 * its timers and counts and erasing finished groups, then raises iWaveNo. The next CreateWave()
 * therefore already sees the new number, and the fresh Wave it stores brings the preview and
 * countdown back by itself.
 */
#include "waves/WaveMngr.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "battlefield/Way.h"
#include "battlefield/WayArrow.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyInfo.h"
#include "level/Level.h"
#include "level/Pooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/UiText.h"
#include "progression/US.h"
#include "waves/LevelInfoHelper.h"
#include "waves/MenuNextWave.h"
#include "waves/NextWaveInfo.h"
#include "waves/WaveMngrHelper.h"

namespace {
// A real as the log shows it: the shortest form that reads back as the same single-precision value.
std::string FormatReal(float f) {
  // Room for a sign, seven digits, the point and an exponent; 0.1f comes out as "0.1" and 1.0f as
  // "1".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  return buf;
}
}  // namespace

const char* WaveMngr::StateName(WaveMngrStates state) {
  switch (state) {
    case WaveMngrStates::None: return "None";
    case WaveMngrStates::Active: return "Active";
    case WaveMngrStates::WaitingWaveEnd: return "WaitingWaveEnd";
    case WaveMngrStates::End: return "End";
    case WaveMngrStates::GameEnd: return "GameEnd";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

void WaveMngr::awake() { ins = this; }

void WaveMngr::onDestroy() {
  // Cleared only while it still points here, so a manager that woke later keeps its registration.
  if (ins == this) ins = nullptr;
}

void WaveMngr::InitLevelWaveInfo() {
  // Besides saving work, this keeps values that were preloaded or already stretched from being
  // overwritten by a fresh record.
  if (bLwiLoaded) return;
  const int iLevel = US::ins ? US::ins->iLevel : 0;
  lwi = LevelInfoHelper::GetLevelWaveInfo(iLevel);
  bLwiLoaded = true;
  if (lwi.listEnemyResistMin.size() != lwi.listEnemyResistMax.size()) {
    engine::Log::write("WaveMngr:InitLevelWaveInfo error iResistCount < TurUpgMngr.iDamageTypeCount");
  }
  engine::Log::info("-------------------");
  engine::Log::info("Level : " + std::to_string(iLevel + 1));
  engine::Log::info("levelDifficulty : " +
                     US::LevelDifficultyName(US::ins ? US::ins->levelDifficulty : US::LevelDifficulties::Casual));
  engine::Log::info("attack multipliers");
  for (const AttackMult& p : lwi.listAttackMult) {
    engine::Log::info("iWaveNo : " + std::to_string(p.iWaveNo) + " fMult : " + FormatReal(p.fMult));
  }
}

void WaveMngr::StartGame() {
  InitLevelWaveInfo();
  if (MenuNextWave::ins) MenuNextWave::ins->UpdateSpriteEnemy();
  // Reset before CreateWave() below, because the generator adds each wave's experience to it.
  iExpLevelTotal = 0;
  iTotalWaveCount = lwi.iWaveCount;

  if (!lwi.listAttackMult.empty()) {
    const int iLast = lwi.listAttackMult.back().iWaveNo;
    // A curve that ends at wave 0 cannot be scaled and stays as loaded; the test also keeps the
    // division below from dividing by zero.
    if (iLast > 0) {
      // Scales the curve so that its last point falls on the wave count, with 50 standing in for
      // an endless level. Points at 0, 5 and 10 in a level of 30 waves get factor 3 and move to 0,
      // 15 and 30; fractions are cut off.
      const float fFactor = (iTotalWaveCount < 1 ? 50.0f : static_cast<float>(iTotalWaveCount)) / static_cast<float>(iLast);
      for (AttackMult& p : lwi.listAttackMult) {
        p.iWaveNo = static_cast<int>(fFactor * static_cast<float>(p.iWaveNo));
      }
    }
  }
  // The sum 1 + 2 + ... + n, since wave n pays n + 1 shares. With 10 waves it is 55, so 550 coins
  // give a share of 10: wave 0 pays 10, wave 9 pays 100, and together they pay 550. Endless levels
  // use the sum for 50 waves, 1275.
  const int iDivisor = iTotalWaveCount < 1 ? 1275 : iTotalWaveCount * (iTotalWaveCount + 1) / 2;
  fCoinFirstWave = static_cast<float>(lwi.iCoinToDistribute) / static_cast<float>(iDivisor);
  fExpFirstWave = static_cast<float>(lwi.iExpToDistribute) / static_cast<float>(iDivisor);
  waveMngrState = WaveMngrStates::Active;

  // Gathered before CreateWave(), which builds the wave from this list; clearing first keeps a
  // repeated start from listing a way twice.
  listWay.clear();
  for (const auto& go : gameObject()->scene()->objects()) {
    if (go->isDestroyed() || go->tag() != "Way") continue;
    if (Way* way = go->getComponent<Way>()) listWay.push_back(way);
  }

  iWaveNo = 0;
  if (US::ins && US::ins->bScrShot) iWaveNo = (2 * iTotalWaveCount) / 3;
  CreateWave();
  UpdateWaveText();
  bWaveSecVisible = false;
}

void WaveMngr::CalculateAttackMult() {
  fMultHealth = 1.0f;
  fMultSpeed = 1.0f;
  const std::vector<AttackMult>& p = lwi.listAttackMult;
  if (p.empty()) {
    engine::Log::write("WaveMngr->CalculateAttackMult invalid listAttackMult 1 ");
    return;
  }
  if (p.size() < 2) {
    engine::Log::write("WaveMngr->CalculateAttackMult invalid listAttackMult 2 ");
    return;
  }
  const int n = iWaveNo;
  const std::size_t m = p.size();
  float f = 0.0f;
  // Continues past the curve from its second-last point, not its last, at twice the final slope.
  // With points (10, 2.0) and (20, 3.0) in a 20-wave level, wave 22 gets 2 + 2 * 0.1 * 12 = 4.4.
  // In an endless level the count is -1, so the last point alone decides.
  if (n > iTotalWaveCount && n > p[m - 1].iWaveNo) {
    const int d = p[m - 1].iWaveNo - p[m - 2].iWaveNo;
    if (d < 1) {
      engine::Log::write("WaveMngr->CalculateAttackMult invalid listAttackMult 3 ");
      return;
    }
    f = p[m - 2].fMult + 2.0f * (p[m - 1].fMult - p[m - 2].fMult) / static_cast<float>(d) *
                             static_cast<float>(n - p[m - 2].iWaveNo);
  } else {
    // Picks the first segment whose right end lies beyond n; the last segment is the fallback for
    // a wave on or after the final point. With points at 0, 15 and 30, wave 15 falls in the second
    // segment and gets exactly the middle point's multiplier.
    std::size_t i = m - 2;
    for (std::size_t k = 0; k + 1 < m; ++k) {
      if (n < p[k + 1].iWaveNo) {
        i = k;
        break;
      }
    }
    const int span = p[i + 1].iWaveNo - p[i].iWaveNo;
    // A segment whose two points fell on one wave number when the curve was stretched has no slope.
    const float fSlope = span != 0 ? (p[i + 1].fMult - p[i].fMult) / static_cast<float>(span) : 0.0f;
    f = p[i].fMult + fSlope * static_cast<float>(n - p[i].iWaveNo);
  }
  const US::LevelDifficulties dif = US::ins ? US::ins->levelDifficulty : US::LevelDifficulties::Casual;
  // The curve scales health only; speed depends on the difficulty alone.
  switch (dif) {
    case US::LevelDifficulties::Casual:
      fMultHealth = f * lwi.fCasualHealthMult;
      fMultSpeed = lwi.fCasualSpeedMult;
      break;
    case US::LevelDifficulties::Normal:
      fMultHealth = f * lwi.fNormalHealthMult;
      fMultSpeed = lwi.fNormalSpeedMult;
      break;
    case US::LevelDifficulties::Veteran:
      fMultHealth = f * lwi.fVeteranHealthMult;
      fMultSpeed = lwi.fVeteranSpeedMult;
      break;
    case US::LevelDifficulties::Hell:
      fMultHealth = f * lwi.fHellHealthMult;
      fMultSpeed = lwi.fHellSpeedMult;
      break;
    default:
      fMultHealth = f;
      engine::Log::write("WaveMngr->CalculateAttackMult missing level Difficulty");
      break;
  }
}

void WaveMngr::CreateWave() {
  CalculateAttackMult();
  int r = iWaveNo;
  if (!lwi.listAttackMult.empty() && iWaveNo > lwi.listAttackMult.back().iWaveNo) {
    // Past the curve's end the reward stops following the wave number: with the last point at 50,
    // wave 51 pays 26 shares instead of 52.
    r = lwi.listAttackMult.back().iWaveNo / 2;
  }
  waveCurrent = WaveMngrHelper::GetNewWave(*this, iWaveNo, fMultHealth, fMultSpeed,
                                           static_cast<float>(r + 1) * fCoinFirstWave,
                                           static_cast<float>(r + 1) * fExpFirstWave, lwi, iTotalWaveCount);
}

void WaveMngr::UpdateWaveText() {
  if (!Level::ins || !Level::ins->txWaveNo) return;
  std::string s = "Wave " + std::to_string(iWaveNo + 1);
  if (iTotalWaveCount >= 1) s += " of " + std::to_string(iTotalWaveCount);
  Level::ins->txWaveNo->setText(s);
}

EnemyInfo WaveMngr::GetEnemyInfo(const WaveAttack& a) const {
  EnemyInfo info;
  info.enemyType = a.enemyType;
  info.fHealth = a.fHealth;
  info.fSpeed = a.fSpeed;
  info.iKillCoin = a.iKillCoin;
  info.iKillExp = a.iKillExp;
  info.listResist = a.listResist;
  return info;
}

void WaveMngr::update() {
  Level* level = Level::ins;
  // Returning here freezes the countdown and all spawn timers together, and lets the handlers use
  // Level::ins without testing it.
  if (!level || level->bPaused) return;
  switch (waveMngrState) {
    case WaveMngrStates::Active:
      HandleWaveMngrStateActive();
      break;
    case WaveMngrStates::WaitingWaveEnd:
      HandleWaveMngrStateWaitingWaveEnd();
      break;
    case WaveMngrStates::End:
      if (level->listEnemyInGame.empty() && level->levelState != Level::LevelStates::GameEnd &&
          level->levelState != Level::LevelStates::GameFailed) {
        // Set before the call, so later frames no longer reach LevelEnd().
        waveMngrState = WaveMngrStates::GameEnd;
        level->LevelEnd();
      }
      break;
    default:
      break;
  }
}

void WaveMngr::HandleWaveMngrStateActive() {
  Level* level = Level::ins;
  const float dt = engine::Time::deltaTime();
  if (!waveCurrent.bWaveInfoShown) {
    waveCurrent.bWaveInfoShown = true;
    ShowWaveInfo(waveCurrent);
    bWaveSecVisible = true;
    if (level->txWaveSec) level->txWaveSec->gameObject()->setActive(true);
  }
  waveCurrent.fWaitTime -= dt;
  if (bWaveSecVisible && level->txWaveSec) {
    // Hidden during the last second, where the truncated text would read 0.
    if (waveCurrent.fWaitTime < 1.0f) {
      bWaveSecVisible = false;
      level->txWaveSec->gameObject()->setActive(false);
    } else {
      level->txWaveSec->setText("Wave starts in " + std::to_string(static_cast<int>(waveCurrent.fWaitTime)));
    }
  }
  if (waveCurrent.fWaitTime > 0.0f) return;

  // Stays true only if every way that still has groups finds its front group used up and both its
  // timers run out. Each way first sets it to false, so an early continue vetoes the advance, and
  // bWasEmpty carries an earlier way's veto onward. A wave without any attacks passes straight
  // through and ends.
  bool bDone = true;
  for (WaveWay& ww : waveCurrent.listWaveWays) {
    if (ww.listWaveAtack.empty()) continue;
    WaveAttack& a = ww.listWaveAtack.front();
    const bool bWasEmpty = bDone && a.iCount < 1;
    bDone = false;
    a.fAttackWaitTime -= dt;
    if (a.fAttackWaitTime > 0.0f) continue;
    a.fWaitTimeForNextEnemy -= dt;
    if (a.fWaitTimeForNextEnemy > 0.0f) continue;
    bDone = bWasEmpty;
    if (a.iCount < 1) continue;

    const EnemyInfo info = GetEnemyInfo(a);
    Pooler* pool = info.GetMainType() == EnemyInfo::EnemyMainTypes::Air ? level->poolerEnemyAir : level->poolerEnemy;
    engine::GameObject* go = pool ? pool->GetGo() : nullptr;
    Enemy* enemy = go ? go->getComponent<Enemy>() : nullptr;
    // The count is lowered only after this point, so a spawn that got no enemy is tried again on
    // the next frame.
    if (!enemy) continue;
    a.iCount -= 1;
    go->setActive(true);
    enemy->StartGame(info, ww.way);
    ++iSpawned;
    // Turns spacing into time: 3 units at speed 1.5 give 2 seconds. It is also set after the last
    // enemy, so the group counts as finished only once that gap has passed.
    if (a.iCount >= 0) a.fWaitTimeForNextEnemy = a.fDistanceToNext / a.fSpeed;
  }
  if (!bDone) return;

  bool bAnyLeft = false;
  for (WaveWay& ww : waveCurrent.listWaveWays) {
    // Ways advance together: if one has two groups and another has one, the second group waits for
    // both first groups and then comes alone.
    if (!ww.listWaveAtack.empty()) ww.listWaveAtack.erase(ww.listWaveAtack.begin());
    bAnyLeft |= !ww.listWaveAtack.empty();
  }
  if (bAnyLeft) return;
  iWaveNo += 1;
  waveMngrState = (iTotalWaveCount == -1 || iWaveNo < iTotalWaveCount) ? WaveMngrStates::WaitingWaveEnd
                                                                       : WaveMngrStates::End;
}

void WaveMngr::HandleWaveMngrStateWaitingWaveEnd() {
  if (!Level::ins->listEnemyInGame.empty()) return;
  waveMngrState = WaveMngrStates::Active;
  CreateWave();
  UpdateWaveText();
}

void WaveMngr::ShowWaveInfo(Wave& wave) {
  MenuNextWave* menu = MenuNextWave::ins;
  std::vector<NextWaveInfo> list;
  // One entry per icon, indexed by enemy type. Without a panel the list stays empty, but the way
  // arrows below still appear.
  const std::size_t iEntries = menu ? menu->listSpriteEnemy.size() : 0;
  list.reserve(iEntries);
  for (std::size_t i = 0; i < iEntries; ++i) {
    list.push_back(NextWaveInfo{static_cast<EnemyInfo::EnemyTypes>(i), 0, 0});
  }
  Level* level = Level::ins;
  for (WaveWay& ww : wave.listWaveWays) {
    if (ww.way && ww.way->wayType == Way::WayTypes::WayGround && level && level->poolerWayArrow) {
      if (engine::GameObject* goArrow = level->poolerWayArrow->GetGo()) {
        goArrow->setActive(true);
        if (WayArrow* arrow = goArrow->getComponent<WayArrow>()) arrow->StartGame(8.0f, ww.way);
      }
    }
    for (const WaveAttack& a : ww.listWaveAtack) {
      const auto t = static_cast<std::size_t>(a.enemyType);
      // The empty test comes first because size() - 1 would wrap around to a huge number on an
      // empty list.
      if (list.empty() || t > list.size() - 1) {
        if (menu) {
          engine::Log::write("WaveMngr:ShowWaveInfo : missing enemy tyep : " + EnemyInfo::EnemyTypeName(a.enemyType));
        }
        continue;
      }
      list[t].iCount += a.iCount;
      // Health loses its fraction before multiplying: 10 enemies of 12.7 add 120, not 127.
      list[t].iTotalHp += a.iCount * static_cast<int>(a.fHealth);
    }
  }
  if (menu) menu->ShowMenu(std::move(list));
}
