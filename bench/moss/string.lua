-- Strings: equality of separately built strings, and a string-keyed map
-- filled and read back.
local count = 1000
local keys, copies = {}, {}
for i = 1, count do keys[i] = "key" .. i end
for i = 1, count do copies[i] = "key" .. i end

local sum, equal = 0, 0
for round = 1, 4000 do
  local map = {}
  for i = 1, count do map[keys[i]] = i end
  for i = 1, count do sum = sum + map[copies[i]] end
  for i = 1, count do
    if keys[i] == copies[i] then equal = equal + 1 end
  end
end
print(sum)
print(equal)
