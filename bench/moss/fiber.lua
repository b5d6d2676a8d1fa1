-- Fibers: many short-lived ones each resumed to completion, then one that
-- plays ping-pong with its caller.
local resumes = 0
for i = 1, 200000 do
  local f = coroutine.create(function() coroutine.yield(i); coroutine.yield(i) end)
  while coroutine.status(f) ~= "dead" do
    coroutine.resume(f)
    resumes = resumes + 1
  end
end
print(resumes)

local pong = coroutine.wrap(function()
  local v = 0
  while true do v = coroutine.yield(v + 1) end
end)
local v = pong()
for i = 2, 2000000 do v = pong(v) end
print(v)
