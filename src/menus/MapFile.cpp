/*
 * Turns the text of a map file into a MapFile, or into a message about the first problem found.
 * Load reads the bytes and hands them to Parse, which runs ParseMap over the parsed JSON. The
 * small helpers check one value each and throw Fail with the place in the file, such as
 * "parcels[2].buttons[0].level", so ParseMap can read straight through without error codes. Parse
 * catches these throws and turns them into the Result.
 */
#include "menus/MapFile.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "progression/US.h"

namespace {

using json = nlohmann::json;

// The first problem found, with where it is.
struct Fail {
  // Holds the place and the problem but not the file name, which Parse puts in front.
  std::string sWhat;
};

// Callers run this before reading an object's fields, because operator[] on a const json needs the
// key to exist. The first loop finds missing fields, the second refuses names in neither list.
void Fields(const json& j, const std::string& sWhere, std::initializer_list<const char*> required,
            std::initializer_list<const char*> optional) {
  if (!j.is_object()) throw Fail{sWhere + " must be an object"};
  for (const char* key : required) {
    if (!j.contains(key)) throw Fail{sWhere + ": missing field \"" + key + "\""};
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool bKnown = false;
    for (const char* key : required) bKnown = bKnown || it.key() == key;
    for (const char* key : optional) bKnown = bKnown || it.key() == key;
    if (!bKnown) throw Fail{sWhere + ": unknown field \"" + it.key() + "\""};
  }
}

// Accepts whole and fractional numbers from -100000 to 100000. The range is tested on the double,
// before it is narrowed to float.
float Number(const json& j, const std::string& sWhere) {
  if (!j.is_number()) throw Fail{sWhere + " must be a number"};
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 100000.0) throw Fail{sWhere + " is out of range"};
  return static_cast<float>(v);
}

// Both limits are inclusive. A number written with a fraction, such as 3.0, is refused, as JSON
// parsing stores it as a float.
int Integer(const json& j, const std::string& sWhere, int iMin, int iMax) {
  if (!j.is_number_integer()) throw Fail{sWhere + " must be a whole number"};
  const long long v = j.get<long long>();
  if (v < iMin || v > iMax) {
    throw Fail{sWhere + " must lie in " + std::to_string(iMin) + ".." + std::to_string(iMax) + ", not " +
               std::to_string(v)};
  }
  return static_cast<int>(v);
}

engine::Vec2 Point(const json& j, const std::string& sWhere) {
  if (!j.is_array() || j.size() != 2) throw Fail{sWhere + " must be a pair [x, y]"};
  return {Number(j[0], sWhere + "[0]"), Number(j[1], sWhere + "[1]")};
}

// An optional picture is left out by omitting its field; an empty string is an error here, so an
// empty sGround in the result means that no ground was given.
std::string ArtName(const json& j, const std::string& sWhere) {
  if (!j.is_string() || j.get<std::string>().empty()) throw Fail{sWhere + " must be an art name"};
  const std::string s = j.get<std::string>();
  // Art names stay inside the assets folder.
  if (s.find("..") != std::string::npos || s.front() == '/' || s.find('\\') != std::string::npos) {
    throw Fail{sWhere + " must be a name under assets/, not \"" + s + "\""};
  }
  return s;
}

// Builds the whole map in a local object and returns it only after the last check, so a throw
// midway never hands out a half-filled map.
MapFile ParseMap(const json& j) {
  MapFile map;
  Fields(j, "the map", {"format", "camera", "parcels"}, {});
  // Checked before the rest, so that a file of another format is reported as such and not by some
  // field that differs.
  if (Integer(j["format"], "\"format\"", 0, 1000000) != MapFile::iFormat) {
    throw Fail{"\"format\" must be " + std::to_string(MapFile::iFormat)};
  }
  const json& cam = j["camera"];
  Fields(cam, "\"camera\"", {"halfHeight", "xMin", "xMax"}, {});
  map.fCameraHalfHeight = Number(cam["halfHeight"], "camera.halfHeight");
  map.fCameraXmin = Number(cam["xMin"], "camera.xMin");
  map.fCameraXmax = Number(cam["xMax"], "camera.xMax");
  if (!(map.fCameraHalfHeight > 0.0f)) throw Fail{"camera.halfHeight must be positive"};
  if (!(map.fCameraXmin <= map.fCameraXmax)) throw Fail{"camera.xMin must not exceed camera.xMax"};

  const json& parcels = j["parcels"];
  if (!parcels.is_array() || parcels.empty()) throw Fail{"\"parcels\" must be a non-empty array"};
  // Counts the buttons per level index across all parcels; the count catches a second button at
  // once and a missing one after the loop.
  std::vector<int> listLevelSeen(US::iLevelCount, 0);
  for (std::size_t p = 0; p < parcels.size(); ++p) {
    const std::string sP = "parcels[" + std::to_string(p) + "]";
    const json& jp = parcels[p];
    Fields(jp, sP, {"x", "buttons"}, {"ground", "path", "decoration"});
    MapFile::ParcelData pd;
    pd.fX = Number(jp["x"], sP + ".x");
    // Equal positions fail too: after a parcel at 3.3, the next must lie beyond 3.3. The first
    // parcel has nothing to compare with.
    if (!map.listParcel.empty() && !(pd.fX > map.listParcel.back().fX)) throw Fail{sP + ".x must grow from left to right"};
    if (jp.contains("ground")) pd.sGround = ArtName(jp["ground"], sP + ".ground");
    if (jp.contains("path")) {
      if (!jp["path"].is_array()) throw Fail{sP + ".path must be an array"};
      for (std::size_t i = 0; i < jp["path"].size(); ++i) {
        pd.listPath.push_back(Point(jp["path"][i], sP + ".path[" + std::to_string(i) + "]"));
      }
    }
    if (jp.contains("decoration")) {
      if (!jp["decoration"].is_array()) throw Fail{sP + ".decoration must be an array"};
      for (std::size_t i = 0; i < jp["decoration"].size(); ++i) {
        const std::string sD = sP + ".decoration[" + std::to_string(i) + "]";
        const json& jd = jp["decoration"][i];
        Fields(jd, sD, {"sprite", "pos"}, {});
        pd.listDecoration.push_back({ArtName(jd["sprite"], sD + ".sprite"), Point(jd["pos"], sD + ".pos")});
      }
    }
    if (!jp["buttons"].is_array()) throw Fail{sP + ".buttons must be an array"};
    for (std::size_t i = 0; i < jp["buttons"].size(); ++i) {
      const std::string sB = sP + ".buttons[" + std::to_string(i) + "]";
      const json& jb = jp["buttons"][i];
      Fields(jb, sB, {"type", "level", "pos"}, {});
      MapFile::ButtonData bd;
      // Comparing the json value itself means a type that is not a string matches neither name and
      // ends in the error below.
      if (jb["type"] == "Level") {
        bd.mapButtonType = MapButton::MapButtonTypes::Level;
        bd.iLevelNo = Integer(jb["level"], sB + ".level", 0, US::iLevelCount - 1);
        if (++listLevelSeen[static_cast<std::size_t>(bd.iLevelNo)] > 1) {
          throw Fail{sB + ": level " + std::to_string(bd.iLevelNo) + " has a button already"};
        }
      } else if (jb["type"] == "Treasure") {
        bd.mapButtonType = MapButton::MapButtonTypes::Treasure;
        // The range is one higher than for a level button, since a chest names the progress
        // needed: iLevelCount itself is allowed. Chests are not counted, so several may share a
        // level.
        bd.iLevelNo = Integer(jb["level"], sB + ".level", 1, US::iLevelCount);
      } else {
        throw Fail{sB + ".type must be \"Level\" or \"Treasure\""};
      }
      bd.vPos = Point(jb["pos"], sB + ".pos");
      pd.listButton.push_back(bd);
    }
    map.listParcel.push_back(std::move(pd));
  }
  // Duplicates were refused above, so passing this loop means that every index has exactly one
  // button.
  for (int L = 0; L < US::iLevelCount; ++L) {
    if (listLevelSeen[static_cast<std::size_t>(L)] == 0) throw Fail{"level " + std::to_string(L) + " has no button"};
  }
  return map;
}

}  // namespace

// A file that cannot be opened comes back as a failed Result, not as an exception. An empty file
// does reach Parse and fails there as invalid JSON.
MapFile::Result MapFile::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result{false, path.string() + ": cannot open the file", {}};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Result{false, path.string() + ": cannot read the file", {}};
  return Parse(text.str(), path.string());
}

// bOk is set last, after ParseMap has returned; on either exception it stays false and the map
// keeps its defaults. sFileName is used only in messages, so text from any source can be parsed.
MapFile::Result MapFile::Parse(std::string_view sText, const std::string& sFileName) {
  Result result;
  try {
    const json j = json::parse(sText);
    result.map = ParseMap(j);
    result.bOk = true;
  } catch (const Fail& fail) {
    result.sMessage = sFileName + ": " + fail.sWhat;
  } catch (const json::exception& e) {
    result.sMessage = sFileName + ": not valid JSON (" + e.what() + ")";
  }
  return result;
}
