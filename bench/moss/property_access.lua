-- Property access: a class with six instance variables, each read and
-- written through its accessors, the way game objects are driven per frame.
local Body = {}
Body.__index = Body

function Body.new()
  return setmetatable({ x_ = 0, y_ = 0, vx_ = 1, vy_ = 2, hp_ = 100, frame_ = 0 }, Body)
end
function Body:x() return self.x_ end
function Body:set_x(v) self.x_ = v end
function Body:y() return self.y_ end
function Body:set_y(v) self.y_ = v end
function Body:vx() return self.vx_ end
function Body:set_vx(v) self.vx_ = v end
function Body:vy() return self.vy_ end
function Body:set_vy(v) self.vy_ = v end
function Body:hp() return self.hp_ end
function Body:set_hp(v) self.hp_ = v end
function Body:frame() return self.frame_ end
function Body:set_frame(v) self.frame_ = v end

local body = Body.new()
for i = 0, 999999 do
  body:set_x(body:x() + body:vx())
  body:set_y(body:y() + body:vy())
  body:set_vx(0 - body:vx())
  body:set_vy(body:vy() % 7 + 1)
  body:set_hp((body:hp() + body:frame()) % 1000)
  body:set_frame(body:frame() + 1)
end
print(body:x())
print(body:y())
print(body:hp())
print(body:frame())
