/*
 * Fills a bare map from a stage file in strict order: open, check the header, allocate from its
 * dimensions, read the layers. The header is kept last, so a failed load leaves the earlier record
 * in place.
 */
#include "LoadedStage.h"

#include "world/map/ByteSource.h"
#include "world/map/StageFile.h"

namespace ymbstage {

bool LoadedStage::load(const std::string& path, std::string& reason) {
  YMB::MapData::DataFileSource source(path);
  if (!source.isOpen()) {
    reason = "no such data file: " + path;
    return false;
  }
  fileSize_ = source.size();
  YMB::StageFile::Header header;
  const YMB::StageFile::Verdict verdict = YMB::StageFile::ReadHeader(source, header);
  if (!verdict.accepted()) {
    reason = path + ": " + verdict.reason;
    return false;
  }
  // Height is passed before width.
  map.memory().allocateMapMemory(header.height, header.width);
  if (!map.memory().valid()) {
    reason = path + ": no memory for a " + std::to_string(header.width) + " x " + std::to_string(header.height) + " map";
    return false;
  }
  YMB::StageFile::ReadLayers(source, header, map.memory(), nullptr);
  record = header;
  return true;
}

}  // namespace ymbstage
