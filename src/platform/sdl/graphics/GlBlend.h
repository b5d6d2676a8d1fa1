#pragma once
// The kit's blend modes on the GPU, shared by the 2D and 3D programs.
//
// Every fragment program ends with shade(colour, weight): the colour is the
// texel times the brightness, the weight the texel's alpha times the blend
// parameter / 255. shade() shapes the output so that one fixed blend function
// per mode gives:
//   ALPHA_NONE     dst = colour                       (the parameter is ignored)
//   ALPHA_NORMAL   dst = mix(dst, colour, weight)
//   ALPHA_ADD      dst = dst + colour * weight
//   ALPHA_DELETE   dst = dst - colour * weight
//   ALPHA_MUL      dst = dst * mix(1, colour, weight)
//   ALPHA_REVERSE  dst = mix(dst, 1 - dst, colour * weight): white inverts it

namespace YMB {

constexpr const char* kShadeGlsl = R"(
uniform int uMode;
vec4 shade(vec3 colour, float weight) {
  if (uMode == 0) return vec4(colour, 1.0);
  if (uMode == 4) return vec4(mix(vec3(1.0), colour, weight), 1.0);
  if (uMode == 9) return vec4(colour * weight, 1.0);
  return vec4(colour, weight);
}
)";

// A texel's weight under an image's use bits: with bit 1 (colour key) a black
// texel is dropped, with bit 2 its alpha counts; a weightless texel is dropped.
constexpr const char* kTexelAlphaGlsl = R"(
float texelAlpha(vec4 texel, uint use) {
  if ((use & 1u) != 0u && max(texel.r, max(texel.g, texel.b)) < 0.5 / 255.0) discard;
  float alpha = (use & 2u) != 0u ? texel.a : 1.0;
  if (alpha <= 0.0) discard;
  return alpha;
}
)";

// True for the modes above; anything else is refused by KitSetBlendMode.
bool IsKnownBlendMode(int mode);
// Sets GL's blend state for a mode (the counterpart of shade()).
void ApplyBlendState(int mode);

}  // namespace YMB
