// Writes an index file of N varied designs for the whole-process bars:
//   make_index SAMPLES.MIX N OUT.MIX
// Record i is sample i mod (samples) with its name numbered and its walking MP, armour and
// the amount of its first equipment row varied, so that no two neighbours are alike.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "model/mech_record.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_index SAMPLES.MIX N OUT.MIX\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<kolvar::MechRecord> samples;
  for (size_t at = 0; at + kolvar::kMechRecordSize <= bytes.size(); at += kolvar::kMechRecordSize)
    samples.push_back(kolvar::ReadMechRecord(std::span<const uint8_t, kolvar::kMechRecordSize>(
        reinterpret_cast<const uint8_t*>(bytes.data()) + at, kolvar::kMechRecordSize)));
  if (samples.empty()) {
    std::fprintf(stderr, "make_index: no records in %s\n", argv[1]);
    return 2;
  }
  const int count = std::stoi(argv[2]);
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  for (int i = 0; i < count; ++i) {
    kolvar::MechRecord record = samples[static_cast<size_t>(i) % samples.size()];
    const int round = i / static_cast<int>(samples.size());
    record.SetName(record.Name().substr(0, 32) + " #" + std::to_string(i));
    record.walkMP = static_cast<uint8_t>(record.walkMP + round % 3 - 1);
    record.armorHead = static_cast<uint8_t>(round % 10);
    record.armorLeg = static_cast<uint8_t>(record.armorLeg + round % 7);
    if (record.equipmentId[0] > 0) record.SetAmount(0, 1.0 + (round % 4) * 0.5);
    const auto raw = kolvar::RecordBytes(record);
    out.write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
  }
  return out ? 0 : 1;
}
