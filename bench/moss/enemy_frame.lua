-- Enemy frame: 2,000 objects of a small class, updated frame after frame as
-- a stage drives its enemies: each update reads and writes six fields,
-- calls one helper and now and then makes a short-lived array (a shot).
local function wrap(v, size)
  if v < 0 then return v + size end
  if v >= size then return v - size end
  return v
end

local Enemy = {}
Enemy.__index = Enemy

function Enemy.new(i)
  return setmetatable({ x = i * 7 % 640, y = i * 13 % 480, vx = i % 5 - 2, vy = i % 3 - 1,
                        life = 100 + i % 20, timer = i % 60 }, Enemy)
end
function Enemy:update()
  self.x = wrap(self.x + self.vx, 640)
  self.y = wrap(self.y + self.vy, 480)
  self.timer = self.timer + 1
  if self.timer >= 60 then
    self.timer = 0
    local shot = { self.x, self.y, self.vx * 2, self.vy * 2 }
    self.life = self.life - (shot[1] % 3 + 1)
    if self.life <= 0 then self.life = 100 end
  end
  self.vx = self.vx == 0 and 1 or self.vx
  self.vy = self.y % 2 == 0 and self.vy or 0 - self.vy
end

local enemies = {}
for i = 0, 1999 do enemies[i + 1] = Enemy.new(i) end
for frame = 0, 899 do
  for i = 1, 2000 do enemies[i]:update() end
end
local total = 0
for i = 1, 2000 do total = total + enemies[i].life end
print(total)
