# The streaming season: the heroine sings for viewers online.
story st3
code 3

bg room
face smile
누보: 오늘은 방에서 노래 방송을 해 볼 거야! 카메라 켜졌나?
show mallang
말랑이: 말랑! (렌즈에 얼굴을 바짝)
face laugh
누보: 말랑이 얼굴이 화면을 가득 채웠어! 시청자 여러분, 이쪽은 제 매니저예요!
