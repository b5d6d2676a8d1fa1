-- Method calls: a Toggle and an NthToggle that calls its superclass's activate.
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
  if self.count >= self.count_max then
    Toggle.activate(self)
    self.count = 0
  end
  return self
end

local n = 200000
local value = true
local toggle = Toggle.new(value)
for i = 1, n do
  value = toggle:activate():value()
  value = toggle:activate():value()
  value = toggle:activate():value()
  value = toggle:activate():value()
  value = toggle:activate():value()
  value = toggle:activate():value()
  value = toggle:activate():value()
  value = toggle:activate():value()
  value = toggle:activate():value()
  value = toggle:activate():value()
end
print(toggle:value())

value = true
local ntoggle = NthToggle.new(value, 3)
for i = 1, n do
  value = ntoggle:activate():value()
  value = ntoggle:activate():value()
  value = ntoggle:activate():value()
  value = ntoggle:activate():value()
  value = ntoggle:activate():value()
  value = ntoggle:activate():value()
  value = ntoggle:activate():value()
  value = ntoggle:activate():value()
  value = ntoggle:activate():value()
  value = ntoggle:activate():value()
end
print(ntoggle:value())
