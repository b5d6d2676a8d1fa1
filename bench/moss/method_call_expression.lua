-- Method calls inside expressions: the toggles of method_call, with methods
-- that return conditional expressions (Lua's and/or), results joined by and
-- and or, and calls passed as arguments.
local Toggle = {}
Toggle.__index = Toggle

function Toggle.new(start)
  return setmetatable({ state = start }, Toggle)
end

function Toggle:value()
  return self.state
end

function Toggle:activate()
  self.state = not self.state
  return self
end

function Toggle:activate_if(wanted)
  return wanted and self:activate() or self
end

local NthToggle = setmetatable({}, { __index = Toggle })
NthToggle.__index = NthToggle

function NthToggle.new(start, max)
  local t = Toggle.new(start)
  t.count_max = max
  t.count = 0
  return setmetatable(t, NthToggle)
end

function NthToggle:activate()
  self.count = self.count + 1
  return self.count >= self.count_max and self:reset() or self
end

function NthToggle:reset()
  self.count = 0
  return Toggle.activate(self)
end

local function either(a, b)
  return a or b
end

local function run(toggle, n)
  local value = true
  for i = 1, n do
    value = toggle:activate():value() or toggle:activate():value()
    value = toggle:activate():value() and toggle:activate():value()
    value = either(toggle:activate():value(), toggle:activate():value())
    if toggle:activate_if(value):value() then value = toggle:activate():value() else value = toggle:value() end
    value = toggle:activate_if(not value):activate():value()
  end
  return value
end

local n = 200000
print(run(Toggle.new(true), n))
print(run(NthToggle.new(true, 3), n))
