story st10005
code 10005
chapter 1
stage 10005

bg stage
face shock
누보: 우와, 진짜 조명이다! 눈이 부셔서 앞이 하나도 안 보여!
누보: 뒤집이가 그러는데, 안 보이면 마음으로 보면 된대!
face laugh
누보: 마음으로... 좋아, 첫 장의 마지막 무대, 마음껏 불러 볼게!
