/*
 * Builds the table of camera framings in memory and looks rows up by stage code. GenerateStructure
 * fills MapDatabase map by map, and GetCameraData turns a code into two indices into it. Lookup
 * goes by position and not by the stored names, so the order of maps and rows is what ties a code
 * to its data.
 */
#include "progress/CameraDataMaster.h"

#include <charconv>

#include "platform/log/Log.h"

namespace tw {

StageCameraData CameraDataMaster::CreateStage(std::string name, float zoom, float c1y, float c2y, float mainY,
                                              float rangeY) {
  // The values are matched to the fields of StageCameraData by position, so both orders must stay
  // the same. Each stage shares x = -3 and a RangeX of 3.
  return {std::move(name), zoom, {-3, c1y}, {-3, c2y}, {-3, mainY}, 3, rangeY};
}

void CameraDataMaster::AddMap(int mapNum, std::vector<StageCameraData> rows) {
  // The number only goes into the name, so maps must be added in order from 1 with no gaps.
  MapDatabase.push_back({"MAP " + std::to_string(mapNum), std::move(rows)});
}

void CameraDataMaster::AddUniformMap(int mapNum, float zoom, float c1y, float c2y, float mainY, float rangeY) {
  std::vector<StageCameraData> rows;
  for (char c = 'A'; c <= 'H'; ++c) rows.push_back(CreateStage(std::string("Stage ") + c, zoom, c1y, c2y, mainY, rangeY));
  AddMap(mapNum, std::move(rows));
}

void CameraDataMaster::GenerateStructure() {
  // Without this, a repeated call would append a second set of 16 maps behind the first.
  MapDatabase.clear();
  // The letter only names the row; rows must be listed from A to H for lookup to find them.
  auto S = [](char c, float zoom, float c1y, float c2y, float mainY, float rangeY) {
    return CreateStage(std::string("Stage ") + c, zoom, c1y, c2y, mainY, rangeY);
  };
  AddMap(1, {S('A', -17, 5, 0, -1, 3), S('B', -17, 5, 0, -1, 3), S('C', -17, 5, 0, -1, 3), S('D', -17, 5, -1, -1, 3),
             S('E', -17, 5, 1, -1, 3), S('F', -17, 5, 0, 0, 3), S('G', -19, 5, -1, 3, 3), S('H', -19, 5, 2, 2, 3)});
  AddMap(2, {S('A', -20, 4, 1, -1, 1), S('B', -20, 4, 1, -1, 1), S('C', -20, 4, -1, -1, 1), S('D', -21, 5, 0, 0, 1),
             S('E', -21, 5, 0, 0, 1), S('F', -21, 4, 1, -1, 1), S('G', -21, 5, 0, 0, 1), S('H', -22, 5, 0, 0, 1)});
  AddMap(3, {S('A', -22, 5, 1, -1, 1), S('B', -23, 5, 1, 1, 1), S('C', -22, 5, -2, -2, 1), S('D', -22, 5, -1, -1, 1),
             S('E', -23, 4, 3, 3, 1), S('F', -23, 5, 3, 3, 1), S('G', -23, 5, 2.5f, 2.5f, 1),
             S('H', -23, 5, -1, -1, 1)});
  AddMap(4, {S('A', -23, 8, 1, 1, 1), S('B', -25, 8, -1, 1, 1), S('C', -26, 9, 1, 1, 1), S('D', -25, 7, -1, 1, 1),
             S('E', -28, 8, 0, 0, 1), S('F', -28, 8, 1, 1, 1), S('G', -26, 7, 2, 2, 1),
             S('H', -30, 9, -0.25f, -0.25f, 1)});
  AddUniformMap(5, -28, 10, 0, -1, 1);
  AddUniformMap(6, -35, 10, 0, -1, 1);
  AddUniformMap(7, -35, 10, 0, 0, 1);
  AddUniformMap(8, -35, 10, 0, -1, 1);
  AddUniformMap(9, -35, 10, 0, 0, 1);
  AddUniformMap(10, -40, 10, 0, 0, 1);
  AddUniformMap(11, -40, 10, 0, 0, 1);
  AddMap(12, {S('A', -40, 10, 0, 0, 1), S('B', -40, 10, 0, 0, 1), S('C', -40, 10, 0, 0, 1), S('D', -40, 10, 0, 0, 1),
              S('E', -40, 10, 0, 1, 1), S('F', -40, 10, 0, 1, 1), S('G', -40, 10, 0, 0, 1), S('H', -40, 10, 0, 0, 1)});
  AddUniformMap(13, -40, 10, -1, -1, 1);
  AddUniformMap(14, -45, 10, -1, -1, 1);
  AddUniformMap(15, -48, 10, 0, 0, 1);
  AddUniformMap(16, -48, 10, 0, 0, 1);
  Log::Debug("SUKSES: 128 Data Stage Berhasil Di-Generate Persis Seperti Tabel!");
}

std::optional<StageCameraData> CameraDataMaster::GetCameraData(std::string_view mapCode) const {
  // A code needs at least one digit and a letter: "4H" splits into "4" and 'H', giving map index 3
  // and row 7.
  if (mapCode.size() <= 1) return std::nullopt;
  std::string_view digits = mapCode.substr(0, mapCode.size() - 1);
  int map = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), map);
  // Parsing stops at the first character that is not a digit, so the end check refuses "4xH"; a
  // number too large for int sets the error code.
  if (ec != std::errc() || p != digits.data() + digits.size()) return std::nullopt;
  int mapIndex = map - 1;
  int letter = static_cast<unsigned char>(mapCode.back());
  if (mapIndex < 0 || letter <= 64) return std::nullopt;
  if (mapIndex >= static_cast<int>(MapDatabase.size())) return std::nullopt;
  const auto& rows = MapDatabase[static_cast<size_t>(mapIndex)].Stages;
  int row = letter - 65;
  // This also refuses lower case: 'a' is 97, which gives row 32, past the eight rows.
  if (row >= static_cast<int>(rows.size())) return std::nullopt;
  return rows[static_cast<size_t>(row)];
}

}  // namespace tw
