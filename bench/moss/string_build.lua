-- String building: short names formatted and concatenated every frame and
-- counted in a map, as a game names its pictures, sounds and messages.
local kinds = { "walker", "flyer", "turret", "boss" }
local counts = {}
local keys, length = 0, 0
for frame = 0, 1999 do
  for i = 0, 499 do
    local name = string.format("%s_%d", kinds[i % 4 + 1], i % 50) .. "." .. (frame % 3)
    local seen = counts[name]
    if seen == nil then
      seen = 0
      keys = keys + 1
      length = length + #name
    end
    counts[name] = seen + 1
  end
end
print(keys)
print(length)
print(counts["walker_0.0"])
print(counts["boss_47.2"])
