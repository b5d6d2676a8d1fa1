// SdlKit: 3D drawing and models.
#include "platform/sdl/DataFileBytes.h"
#include "platform/sdl/SdlKit.h"
#include "platform/sdl/SdlKitImpl.h"
#include "platform/ShiftJis.h"

namespace YMB {

// Hands 3D drawing, fog, light and models on to renderer3D and turns its answers into the kit's 0
// and -1. The draw calls take their texture from the same image table as 2D drawing, looking the
// graph up only once the 2D renderer is ready, and pass that renderer along with the image. Models
// have handles of their own: LoadModel gives one out, the setters find the model by it and change
// it in place, and DrawModel draws it.
int SdlKit::DrawBillboard3D(float x, float y, float z, float centerX, float centerY, float size, float angle,
                            int graph, int transparent, int flip) {
  const GlImage* image = impl_->renderer.ready() ? impl_->renderer.images().find(graph) : nullptr;
  if (image == nullptr) return -1;
  impl_->renderer3D.drawBillboard(impl_->renderer, *image, x, y, z, centerX, centerY, size, angle, transparent != 0,
                                 flip != 0);
  return 0;
}

int SdlKit::DrawPolygon3D(const KitVertex* vertices, int triangles, int graph, int transparent) {
  const GlImage* image = impl_->renderer.ready() ? impl_->renderer.images().find(graph) : nullptr;
  if (image == nullptr || vertices == nullptr || triangles < 0) return -1;
  impl_->renderer3D.drawPolygons(impl_->renderer, *image, vertices, triangles, transparent != 0);
  return 0;
}

int SdlKit::DrawIndexedTriangles3D(const KitVertex3D* vertices, int vertexCount, const std::uint16_t* indices,
                                   int triangles, int graph, int transparent) {
  const GlImage* image = impl_->renderer.ready() ? impl_->renderer.images().find(graph) : nullptr;
  // Counts of zero pass this check and go on to drawIndexed; only negative counts and null arrays
  // are refused here.
  if (image == nullptr || vertices == nullptr || indices == nullptr || triangles < 0 || vertexCount < 0) return -1;
  // drawIndexed can still refuse the call, and its false becomes -1. drawPolygons reports nothing,
  // so DrawPolygon3D answers 0 once its arguments pass.
  return impl_->renderer3D.drawIndexed(impl_->renderer, *image, vertices, vertexCount, indices, triangles,
                                       transparent != 0)
             ? 0
             : -1;
}

int SdlKit::SetViewportTransform(const KitMatrix& matrix) {
  impl_->renderer3D.setViewport(matrix);
  return 0;
}

int SdlKit::SetFogEnable(int enable) {
  impl_->renderer3D.setFogEnabled(enable != 0);
  return 0;
}

int SdlKit::SetFogColor(int red, int green, int blue) {
  impl_->renderer3D.setFogColor(red, green, blue);
  return 0;
}

int SdlKit::SetFogRange(float start, float end) {
  impl_->renderer3D.setFogRange(start, end);
  return 0;
}

int SdlKit::SetLightDirection(float x, float y, float z) {
  impl_->renderer3D.setLightDirection(x, y, z);
  return 0;
}

int SdlKit::LoadModel(const char* path) {
  if (!impl_->initialized || path == nullptr) return -1;
  const auto bytes = ReadDataFileBytes(path);
  impl_->renderer.flush();  // the model's buffers rebind GL's
  // The renderer must not go on trusting the GL state it remembers once the load has bound its own
  // buffers. Dropping that memory before the load is enough, since no 2D drawing comes between the
  // two.
  impl_->renderer.invalidateState();
  // A file that cannot be read and one that cannot be loaded as a model both end as -1, so they
  // share the one log message below.
  const int model = bytes ? impl_->renderer3D.loadModel(*bytes, path) : -1;
  // The path is joined in as it stands, so the Japanese text around it is converted to Shift-JIS
  // to keep the log line in one encoding.
  if (model == -1) LogAdd((ShiftJisFromUtf8("モデルファイル ") + path + ShiftJisFromUtf8(" が読み込めませんでした\n")).c_str());
  return model;
}

int SdlKit::DeleteModel(int model) { return impl_->renderer3D.deleteModel(model) ? 0 : -1; }

int SdlKit::DrawModel(int model) {
  if (!impl_->renderer.ready()) return -1;
  return impl_->renderer3D.drawModel(impl_->renderer, model) ? 0 : -1;
}

int SdlKit::SetModelPosition(int model, float x, float y, float z) {
  Model3D* found = impl_->renderer3D.findModel(model);
  if (found == nullptr) return -1;
  found->setPosition(x, y, z);
  return 0;
}

int SdlKit::SetModelScale(int model, float x, float y, float z) {
  Model3D* found = impl_->renderer3D.findModel(model);
  if (found == nullptr) return -1;
  found->setScale(x, y, z);
  return 0;
}

int SdlKit::SetModelRotation(int model, float x, float y, float z) {
  Model3D* found = impl_->renderer3D.findModel(model);
  if (found == nullptr) return -1;
  found->setRotation(x, y, z);
  return 0;
}

}  // namespace YMB
