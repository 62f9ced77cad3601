story st20002
code 20002
chapter 2
stage 20002

bg studio
face sad
누보: 방금 녹음한 거 들어 봤는데... 중간에 딸꾹질이 들어갔어.
show mallang
말랑이: 말랑! (딸꾹!)
face laugh
누보: 너도야? 좋아, 딸꾹질 없는 버전으로 한 번 더!
